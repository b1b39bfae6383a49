#pragma once

#include <cstdint>
#include <string>

#include "common/ByteSink.h"

namespace tilora {

// The picture of a sheet as its encoder sees it: a grid of cell rows, each
// cellHeight pixel rows high, that fill the picture from the top.
struct SheetGrid {
    uint32_t width = 0;       // pixels
    uint32_t height = 0;      // pixels: cellRows * cellHeight
    uint32_t cellHeight = 0;  // pixel rows of one cell row: the icon size plus the gap
    uint32_t cellRows = 0;
};

// Why a file could not be written: the system's error number (a full disk,
// a file size limit) or, when a library refused, its own words.
struct WriteFailure {
    int error = 0;     // errno; 0 when text says it
    std::string text;  // the library's words
    bool Failed() const { return error != 0 || !text.empty(); }
};

// Writes one format's file from the sheet's cell rows, as they are finished,
// into a sink. Start, then every cell row in order from the top, then
// Finish. Each cell row is grid.cellHeight pixel rows, the top one first,
// each grid.width pixels of the format's tile kind (TileKind in
// sheet/SheetFormat.h) packed without padding: the encoder lays them out as
// its file wants them. The first failure sticks: what follows does nothing
// and gives false.
class CSheetEncoder {
public:
    virtual ~CSheetEncoder() = default;

    bool Start(const SheetGrid& grid, CByteSink& sink);
    bool PutCellRow(const uint8_t* pixels);
    bool Finish();
    const WriteFailure& Failure() const { return m_failure; }

protected:
    // The format's own steps; each gives false after Fail or FailWith.
    virtual bool Begin() = 0;
    virtual bool Put(const uint8_t* pixels, uint32_t cellRow) = 0;
    virtual bool End() = 0;

    const SheetGrid& Grid() const { return m_grid; }
    CByteSink& Sink() { return *m_sink; }
    // Hands bytes to the sink; false (the sink's error kept) when it failed.
    bool Write(const void* data, size_t size);
    bool WriteAt(uint64_t offset, const void* data, size_t size);
    bool Fail(int error);
    bool FailWith(std::string text);

private:
    SheetGrid m_grid;
    CByteSink* m_sink = nullptr;
    uint32_t m_rowsPut = 0;
    bool m_started = false;
    bool m_finished = false;
    WriteFailure m_failure;
};

}  // namespace tilora
