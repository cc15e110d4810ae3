// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QString>

// One picture of each kind at its own size, and a row of chosen cards as the table shows them.
namespace ContactSheet {

struct Entry {
    QString name;
    QImage picture;
};

QImage Build(const QList<Entry> &cards, const QStringList &enlarged, const QImage &mask);

} // namespace ContactSheet
