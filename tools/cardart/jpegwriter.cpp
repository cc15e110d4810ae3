// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/cardart/jpegwriter.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <stdexcept>
#include <vector>

namespace JpegWriter {

QByteArray JpegFile(const QImage &picture, int quality)
{
    // Three packed bytes per pixel in red, green, blue order, just what JCS_RGB with three
    // components reads.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler has to be in place before the compressor is created, as creating it may
    // already report an error.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);

    // A null buffer makes the library allocate and grow one itself, which is then ours to free.
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);

    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Needs the input colour space set above and resets the other parameters, so all settings
    // below must follow it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    for (int i = 0; i < info.num_components; ++i) {
        info.comp_info[i].h_samp_factor = 1;
        info.comp_info[i].v_samp_factor = 1;
    }
    info.write_JFIF_header = TRUE;
    info.JFIF_major_version = 1;
    info.JFIF_minor_version = 2;
    info.density_unit = 1;
    info.X_density = 72;
    info.Y_density = 72;
    info.optimize_coding = FALSE;

    jpeg_start_compress(&info, TRUE);
    // The library advances next_scanline itself with each row written.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);

    // Buffer and size are final only after jpeg_finish_compress. The array copies the bytes, so
    // the buffer can be freed next.
    QByteArray bytes(reinterpret_cast<const char *>(buffer), int(size));
    std::free(buffer);
    return bytes;
}

} // namespace JpegWriter
