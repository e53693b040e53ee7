#pragma once

#include "OVStreamObject.h"

#include <cstdint>
#include <string>

// One locked page: where it starts and what its label is built from. Level
// 0 holds the pages of the first lock, indexed by page; a page added after a
// page of level n has level n + 1 and its place in that row (0 for A).
class OVPageRun : public OVStreamObject
{
public:
    OVPageRun();
    OVPageRun(std::int32_t position, std::int32_t levelIndex, std::int32_t lockLevel,
              const std::string& label);
    OVPageRun(const OVPageRun&) = default;
    OVPageRun& operator=(const OVPageRun&) = default;
    ~OVPageRun() override;

    // Position, level index, lock level, label ("Position", "LevelIndex",
    // "LockLevel", "PageNumber"); the revision at creation is not stored.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    std::int32_t GetPosition() const { return mPosition; }
    void SetPosition(std::int32_t position) { mPosition = position; }
    std::int32_t GetLockLevel() const { return mLockLevel; }
    void SetLockLevel(std::int32_t level) { mLockLevel = level; }
    std::int32_t GetLevelIndex() const { return mLevelIndex; }
    void SetLevelIndex(std::int32_t index) { mLevelIndex = index; }
    const std::string& GetPageLabel() const { return mPageLabel; }
    void SetPageLabel(const std::string& label) { mPageLabel = label; }
    std::int32_t GetRevisionIDAtPageCreation() const { return mRevisionIDAtPageCreation; }
    void SetRevisionIDAtPageCreation(std::int32_t id) { mRevisionIDAtPageCreation = id; }

    // Position, level, index and label equal.
    bool IsSamePage(const OVPageRun& other) const;

private:
    std::int32_t mPosition;
    std::int32_t mLockLevel;
    std::int32_t mLevelIndex;
    std::string mPageLabel;
    std::int32_t mRevisionIDAtPageCreation;
};
