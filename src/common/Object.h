#pragma once

namespace tilora {

// Root of the owned objects (file object, byte buffer): owners delete them
// through this base, so the destructor must be virtual.
class CObject {
public:
    virtual ~CObject() = default;
};

}  // namespace tilora
