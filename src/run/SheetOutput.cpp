/*
 * Turns a canvas's grid into summary text and result fields, and ends the sheet files of a run.
 * CommitSheets expects finished canvases and passes each laid-out sheet to Commit, which commits
 * or abandons its output. What came of it stays in the sheet's writeError and writeCause, which
 * CSizeReport::Finish reads afterwards.
 */
#include "run/SheetOutput.h"

#include <cerrno>
#include <system_error>
#include <thread>

#include "run/RunTexts.h"

namespace tilora {

std::string FormatSummary(const CSheetCanvas& canvas, int foundCount, int usableCount, int addedCount,
                          uint32_t elapsedMs, bool iconsOnly) {
    return RunText::Summary({canvas.Columns(), canvas.Width(), canvas.Rows(), canvas.Height(), foundCount, iconsOnly,
                             usableCount, addedCount, elapsedMs});
}

void PutLayout(const CSheetCanvas& canvas, SheetResult& result) {
    result.columns = canvas.Columns();
    result.rows = canvas.Rows();
    result.width = canvas.Width();
    result.height = canvas.Height();
}

namespace {

void Commit(SizeSheet& sheet) {
    const WriteFailure& failure = sheet.canvas.Failure();
    // A failure may carry only a text and error 0; EIO then keeps writeError nonzero, because
    // Finish takes 0 as written.
    if (failure.Failed()) {
        // The file never got all its bytes: the target stays as it was.
        sheet.writeError = failure.error != 0 ? failure.error : EIO;
        sheet.writeCause = failure.error != 0 ? std::string() : failure.text;
        sheet.output->Abandon(sheet.writeError);
        return;
    }
    sheet.writeError = sheet.output->Commit();
}

}  // namespace

void CommitSheets(std::vector<SizeSheet>& sheets) {
    std::vector<std::thread> writers;
    for (SizeSheet& sheet : sheets) {
        if (sheet.canvas.Columns() == 0 || !sheet.output) {
            continue;
        }
        if (sheets.size() == 1) {
            Commit(sheet);
            continue;
        }
        try {
            writers.emplace_back(Commit, std::ref(sheet));
        } catch (const std::system_error&) {
            Commit(sheet);  // no thread to be had: committed here
        }
    }
    // The threads work on references into sheets, so they must end before the caller reads
    // writeError or changes the vector.
    for (std::thread& writer : writers) {
        writer.join();
    }
}

}  // namespace tilora
