#pragma once

#include "OVAbstractSingleton.h"

class QImage;

// The flag pictures that mark script notes in the text and in lists: one
// plain and one highlighted (rollover) picture per note colour, drawn by
// index. The program installs the implementation at start-up as the
// graphics layer's stock-image source.
class OMImageFactory : public OVAbstractSingleton<OMImageFactory>
{
public:
    // The colours in index order; the rollover pictures follow at 8 to 15.
    static constexpr int kFlagColorCount = 8;
    static constexpr int kImageCount = 2 * kFlagColorCount;

    OMImageFactory() = default;
    ~OMImageFactory() override;

    OMImageFactory(const OMImageFactory&) = delete;
    OMImageFactory& operator=(const OMImageFactory&) = delete;

    // The picture at the index; a null image here.
    virtual QImage GetImage(int index) const;

    // The picture's file name at the index ("ScriptNote_flags_Red.png" ...);
    // empty outside 0 to 15.
    static const char* GetImageName(int index);

    // Installs an OMImageFactoryImp and makes it the graphics' stock-image
    // source; Remove takes both back.
    static void Install();
    static void Remove();
};
