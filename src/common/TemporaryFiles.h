#pragma once

#include <string>

// The temporary files of replacements (FileReplace.h): their names, and the
// removal of those a killed write left behind.
namespace tilora {

// The temporary file's name for a target named targetName (no folder):
// ".<name>.tilora-tmp-<random>", the name cut (at a whole character) so that
// the whole stays within 255 bytes.
std::string TemporaryFileName(const std::string& targetName, const std::string& random);
// True when entry is such a name for targetName: the same start, then
// exactly kRandomLength small letters or digits.
bool IsTemporaryFileOf(const std::string& entry, const std::string& targetName);

constexpr size_t kRandomLength = 8;
// A temporary file not written to for this long is taken for one a killed
// write left: a live write adds to its file far more often.
constexpr long long kStaleSeconds = 3600;

// Removes, beside target (links followed: the file itself), the temporary
// files of target that are regular files of this user, last written over
// kStaleSeconds ago. Quietly leaves what it cannot remove. The caller holds
// target's lock (CLockedFile), so that no other run of ours is replacing it.
void RemoveStaleTemporaries(const std::string& target);

}  // namespace tilora
