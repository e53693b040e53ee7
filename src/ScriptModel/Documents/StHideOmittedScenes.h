#pragma once

class OVSPDocument;

// Hides the script's omitted-scene markers for its lifetime and shows them
// again at its end. Markers already hidden are left alone at both ends.
// Hiding and showing for a preview is no change of the script: the
// document's modified mark is as it was before.
class StHideOmittedScenes
{
public:
    explicit StHideOmittedScenes(OVSPDocument* document);
    virtual ~StHideOmittedScenes();
    StHideOmittedScenes(const StHideOmittedScenes&) = delete;
    StHideOmittedScenes& operator=(const StHideOmittedScenes&) = delete;

private:
    OVSPDocument* mDocument;
    bool mHid;
    // The modified mark at construction; only a document with a platform
    // half has one.
    bool mHasDirtyMark;
    bool mWasDirty;
};
