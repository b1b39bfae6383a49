#pragma once

#include <functional>
#include <string>

#include "common/ByteBuffer.h"
#include "sheet/source/FileSource.h"
#include "sheet/IconReason.h"

namespace tilora {

// Reads an icon file whole into bytes, for the survey and again for the add
// steps: each pass reads the file afresh, so one that changed in between is
// seen as it is now. Folder when it is one, Unreadable when it cannot be
// opened or read whole (also when it shrank while being read), TooLarge at
// 4 GiB or more, NotAnIcon when empty, NoMemory when it cannot be held. A
// file of more than a few KiB is first checked by its header and directory
// (ico::CheckDirectory): one that fails them is refused for that, having
// cost only those bytes.
IconReason ReadIconFile(const std::string& path, CByteBuffer& bytes);
// As above; once the file's size is known and before its bytes are taken,
// room(size) may wait for memory to come free. When it gives false the file
// is given up unread (Unreadable).
IconReason ReadIconFile(const std::string& path, CByteBuffer& bytes, const std::function<bool(size_t)>& room);

// Reads a file of any source as its row says: refused unread beyond its
// largest size, an empty one as its row says, a large icon file checked by
// its head first; the icon file's row reads exactly as ReadIconFile.
IconReason ReadSourceFile(const std::string& path, const FileSourceRow& source, CByteBuffer& bytes,
                          const std::function<bool(size_t)>& room);

}  // namespace tilora
