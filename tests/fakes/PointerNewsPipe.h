#pragma once

// A pipe standing for the connection that brings news of the pointer: its read end turns readable when
// told. Closed -1 until opened.
class PointerNewsPipe {
public:
    PointerNewsPipe() = default;
    PointerNewsPipe(const PointerNewsPipe&) = delete;
    PointerNewsPipe& operator=(const PointerNewsPipe&) = delete;
    ~PointerNewsPipe();
    bool open();
    void tell();
    void read();
    int readEnd() const { return ends_[0]; }

private:
    int ends_[2] = {-1, -1};
};
