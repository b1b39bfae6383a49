#pragma once

#include <cstring>

namespace tilora {

// A growable array of pointer slots. It owns the block of slots, not what
// they point to: the owner of the array deletes its elements. Growth follows
// a fixed rule (an eighth of the size, at least 4 and at most 1024 slots more)
// so memory use is predictable for large catalogues.
template <typename T>
class CPtrArray {
public:
    CPtrArray() = default;
    CPtrArray(const CPtrArray&) = delete;
    CPtrArray& operator=(const CPtrArray&) = delete;
    virtual ~CPtrArray() { delete[] m_slots; }

    int GetSize() const { return m_size; }
    int GetCapacity() const { return m_capacity; }
    T* GetAt(int index) const { return m_slots[index]; }
    T* operator[](int index) const { return m_slots[index]; }
    void SetAt(int index, T* item) { m_slots[index] = item; }

    void SetSize(int size) {
        if (size <= 0) {
            delete[] m_slots;
            m_slots = nullptr;
            m_size = m_capacity = 0;
            return;
        }
        if (m_slots == nullptr) {
            m_slots = new T*[size]();
            m_size = m_capacity = size;
            return;
        }
        if (size <= m_capacity) {
            for (int i = m_size; i < size; ++i) {
                m_slots[i] = nullptr;
            }
            m_size = size;
            return;
        }
        int step = m_size / 8;
        if (step < 4) {
            step = 4;
        } else if (step > 1024) {
            step = 1024;
        }
        const int capacity = size > m_capacity + step ? size : m_capacity + step;
        T** slots = new T*[capacity]();
        std::memcpy(slots, m_slots, sizeof(T*) * static_cast<size_t>(m_size));
        delete[] m_slots;
        m_slots = slots;
        m_size = size;
        m_capacity = capacity;
    }

    int Add(T* item) {
        const int index = m_size;
        SetSize(m_size + 1);
        m_slots[index] = item;
        return index;
    }

    void InsertAt(int index, T* item) {
        if (index >= m_size) {
            Add(item);
            return;
        }
        const int oldSize = m_size;
        SetSize(m_size + 1);
        std::memmove(m_slots + index + 1, m_slots + index, sizeof(T*) * static_cast<size_t>(oldSize - index));
        m_slots[index] = item;
    }

private:
    T** m_slots = nullptr;
    int m_size = 0;
    int m_capacity = 0;
};

}  // namespace tilora
