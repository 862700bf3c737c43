#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

// A growing array of 64-bit offsets in one block from malloc. Unlike
// std::vector it gives unused room back with realloc, which shrinks a large
// block in place instead of copying it: a listing of a million entries
// would otherwise copy its offsets once more just to trim them.
class OffsetArray {
public:
    OffsetArray() = default;
    OffsetArray(std::initializer_list<qint64> values) {
        for (qint64 value : values)
            push_back(value);
    }
    OffsetArray(const OffsetArray& other) { *this = other; }
    OffsetArray(OffsetArray&& other) noexcept { swap(other); }
    ~OffsetArray() { std::free(m_data); }
    OffsetArray& operator=(const OffsetArray& other) {
        if (this != &other) {
            m_size = 0;
            reserve(other.m_size);
            if (other.m_size > 0)
                std::memcpy(m_data, other.m_data, size_t(other.m_size) * sizeof(qint64));
            m_size = other.m_size;
        }
        return *this;
    }
    OffsetArray& operator=(OffsetArray&& other) noexcept {
        OffsetArray moved(std::move(other));
        swap(moved);
        return *this;
    }
    void swap(OffsetArray& other) noexcept {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }

    size_t size() const { return m_size; }
    size_t capacity() const { return m_capacity; }
    qint64* data() { return m_data; }
    qint64& operator[](size_t index) { return m_data[index]; }
    qint64 operator[](size_t index) const { return m_data[index]; }

    void push_back(qint64 value) {
        if (m_size == m_capacity)
            resizeBlock(std::max<size_t>(16, m_capacity * 2));
        m_data[m_size++] = value;
    }
    void reserve(size_t capacity) {
        if (capacity > m_capacity)
            resizeBlock(capacity);
    }
    void shrink_to_fit() {
        if (m_capacity > m_size && m_size > 0)
            resizeBlock(m_size);
    }
    // Removes the value at `index`; those after it move up.
    void erase(size_t index) {
        std::memmove(m_data + index, m_data + index + 1, (m_size - index - 1) * sizeof(qint64));
        --m_size;
    }

private:
    void resizeBlock(size_t capacity) {
        void* block = std::realloc(m_data, capacity * sizeof(qint64));
        if (!block)
            throw std::bad_alloc();
        m_data = static_cast<qint64*>(block);
        m_capacity = capacity;
    }

    qint64* m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};
