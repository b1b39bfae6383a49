/*
 * Guards the order of calls around a format's own Begin, Put and End: the public steps check the
 * state kept here, then pass control on and turn bad_alloc into ENOMEM. Bytes sent through Write
 * and WriteAt report sink errors into the same sticky failure, which Start clears.
 */
#include "sheet/encode/SheetEncoder.h"

#include <cerrno>
#include <new>
#include <utility>

namespace tilora {

bool CSheetEncoder::Start(const SheetGrid& grid, CByteSink& sink) {
    m_grid = grid;
    m_sink = &sink;
    m_rowsPut = 0;
    m_finished = false;
    m_failure = WriteFailure();
    m_started = true;
    // Multiplied in 64 bits: 65536 rows of 65536 pixels would wrap to 0 in 32 bits and match a
    // height of 0.
    if (grid.width == 0 || grid.cellHeight == 0 || grid.cellRows == 0 ||
        static_cast<uint64_t>(grid.cellRows) * grid.cellHeight != grid.height) {
        return Fail(EINVAL);
    }
    try {
        return Begin();
    } catch (const std::bad_alloc&) {
        return Fail(ENOMEM);
    }
}

bool CSheetEncoder::PutCellRow(const uint8_t* pixels) {
    if (!m_started || m_finished || m_failure.Failed()) {
        // A call out of order gives EINVAL, but an earlier failure keeps its own reason.
        return m_failure.Failed() ? false : Fail(EINVAL);
    }
    if (m_rowsPut >= m_grid.cellRows) {
        return Fail(EINVAL);
    }
    try {
        return Put(pixels, m_rowsPut++);
    } catch (const std::bad_alloc&) {
        return Fail(ENOMEM);
    }
}

bool CSheetEncoder::Finish() {
    if (!m_started || m_finished || m_failure.Failed()) {
        return m_failure.Failed() ? false : Fail(EINVAL);
    }
    m_finished = true;
    if (m_rowsPut != m_grid.cellRows) {
        return Fail(EINVAL);
    }
    try {
        return End();
    } catch (const std::bad_alloc&) {
        return Fail(ENOMEM);
    }
}

bool CSheetEncoder::Write(const void* data, size_t size) {
    const int error = m_sink->Write(data, size);
    return error == 0 || Fail(error);
}

bool CSheetEncoder::WriteAt(uint64_t offset, const void* data, size_t size) {
    const int error = m_sink->WriteAt(offset, data, size);
    return error == 0 || Fail(error);
}

bool CSheetEncoder::Fail(int error) {
    if (!m_failure.Failed()) {
        m_failure.error = error;
    }
    return false;
}

// The text must not be empty: error stays 0 here, so Failed() would see no failure.
bool CSheetEncoder::FailWith(std::string text) {
    if (!m_failure.Failed()) {
        m_failure.text = std::move(text);
    }
    return false;
}

}  // namespace tilora
