// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>

namespace JpegWriter {

// Baseline JFIF 1.02 at 72 dpi, three components with no chroma subsampling.
QByteArray JpegFile(const QImage &picture, int quality);

} // namespace JpegWriter
