#pragma once

#include <QBuffer>

#include <gtest/gtest.h>

namespace testsupport {

// A data store loaded by its QIODevice loader from bytes in memory; the load must succeed.
template <typename Store> Store loadFromBytes(const QByteArray& bytes, bool (Store::*loader)(QIODevice&))
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    Store store;
    EXPECT_TRUE((store.*loader)(buffer));
    return store;
}

}  // namespace testsupport
