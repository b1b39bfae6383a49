#pragma once

#include <cstdlib>
#include <cstring>

#include "run/RunFixture.h"

namespace tilora {

// A run on a folder that takes seconds to make, read or clean up: a hundred
// thousand names, thousands of levels, files of hundreds of megabytes, a
// sheet of 1 GiB. Together they take the better part of a minute, so they
// run only when asked for:  TILORA_LIMIT_TESTS=1 ctest -L limits
class SlowRun : public RunFixture {
protected:
    void SetUp() override {
        const char* wanted = std::getenv("TILORA_LIMIT_TESTS");
        if (wanted == nullptr || std::strcmp(wanted, "1") != 0) {
            GTEST_SKIP() << "a long limit test: runs with TILORA_LIMIT_TESTS=1 (ctest -L limits)";
        }
    }
};

}  // namespace tilora
