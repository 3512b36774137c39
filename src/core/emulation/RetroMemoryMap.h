#pragma once

#include <libretro.h>

#include <QObject>

#include <cstdint>

// The host's copy of the memory map a core publishes, completed as a front end completes a libretro map (select
// masks, lengths and mirroring bits filled in). Used on "RetroThread" only; the ptr fields still point into the core.
class RetroMemoryMap : public QObject
{
    Q_OBJECT

public:
    // More regions than any console map needs; a longer list is taken as garbage.
    static constexpr unsigned MaxDescriptors = 1024;

    explicit RetroMemoryMap(QObject* parent = nullptr);
    ~RetroMemoryMap() override;

    void setMemoryMap(const retro_memory_map* map);
    retro_memory_map getMemoryMap() const { return retro_memory_map{mDescriptors, mCount}; }
    void clear();

    static uint64_t fillLowerBits(uint64_t n);
    static uint64_t highestSetBit(uint64_t n);
    static uint64_t expandAroundMask(uint64_t addr, uint64_t mask);
    static uint64_t compressAroundMask(uint64_t addr, uint64_t mask);

private:
    void preprocessDescriptors();

    retro_memory_descriptor* mDescriptors = nullptr;
    unsigned mCount = 0;
};
