#pragma once

#include <QTest>

// A column of the current data row, usable inside an expression (QFETCH declares a variable).
template <class T> T fetch(const char* column) {
    return *static_cast<T*>(QTest::qData(column, qMetaTypeId<T>()));
}
