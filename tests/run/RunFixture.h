#pragma once

#include <gtest/gtest.h>

#include "catalogue/IconFileList.h"
#include "run/ConversionRun.h"
#include "support/IcoBuilder.h"
#include "support/RecordingView.h"
#include "support/TempDir.h"

namespace tilora {

// A run on a real folder of icons in a temporary folder, reported to a
// recording view. The view starts with valid layout values, the folder
// "icons" of the temporary folder and the output file "out/sheet.bmp".
class RunFixture : public ::testing::Test {
protected:
    RunFixture() {
        dir.MakeDir("icons");
        dir.MakeDir("out");
        view.texts[RunField::Folder] = dir / "icons";
        view.texts[RunField::BitmapFile] = OutputPath();
    }

    RunOutcome Run(const RunSeams& seams = RunSeams()) { return RunConversion(view, catalogue, &store, seams); }

    std::string AddIcon(const std::string& relative, const Bytes& bytes) { return dir.Write("icons/" + relative, bytes); }
    std::string OutputPath() const { return dir / "out/sheet.bmp"; }
    void SetLayout(const std::string& size, const std::string& gap, const std::string& perRow) {
        view.texts[RunField::IconSize] = size;
        view.texts[RunField::IconGap] = gap;
        view.texts[RunField::IconsPerRow] = perRow;
    }

    TempDir dir;
    RecordingView view;
    RecordingStore store {view};
    CIconFileList catalogue;
};

// The name column of a report line: the name padded to 35 characters.
inline std::string Padded(const std::string& name) {
    return name.size() >= 35 ? name : name + std::string(35 - name.size(), ' ');
}

}  // namespace tilora
