/*
 * Writes frames and RGBA pictures as PNG files and reads PNG files back, through libpng. Both
 * writers share one routine that owns the file and the libpng state and asks a callback for each
 * row, so just one row of bytes is held at a time. Reading goes through libpng's simplified
 * interface and packs the bytes into the same red-first, alpha-last pixels that the picture writer
 * unpacks.
 */
#include "support/png.h"

#include "display/bgi/framebuffer.h"

#include <png.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace {
// Writes an 8-bit image of `channels` bytes a pixel; `fill` puts row y into its buffer.
bool write(const std::string& path, int width, int height, int channels,
           const std::function<void(int y, png_byte* row)>& fill) {
    // Closes the file on every return below.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // One test serves both failures, since info stays null when png is.
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Built before setjmp, so that a jump back from a libpng error skips no constructor and the
    // return still frees it.
    std::vector<png_byte> row(static_cast<std::size_t>(width * channels));
    // With no error handler given, libpng jumps back here on an error and setjmp then returns
    // nonzero; this must come before the calls that can fail.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        fill(y, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
} // namespace

bool writePng(const Framebuffer& frame, const std::string& path) {
    return write(path, Framebuffer::width, Framebuffer::height, 3, [&](int y, png_byte* row) {
        for (int x = 0; x < Framebuffer::width; ++x) {
            // The mask keeps the index within the 16 colours.
            const std::uint32_t rgb = egaPalette[frame.at(x, y) & 15];
            row[3 * x] = static_cast<png_byte>(rgb >> 16);
            row[3 * x + 1] = static_cast<png_byte>(rgb >> 8);
            row[3 * x + 2] = static_cast<png_byte>(rgb);
        }
    });
}

bool writePng(const Picture& picture, const std::string& path) {
    return write(path, picture.width, picture.height, 4, [&](int y, png_byte* row) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t rgba = picture.pixels[y * picture.width + x];
            for (int c = 0; c < 4; ++c) {
                row[4 * x + c] = static_cast<png_byte>(rgba >> (24 - 8 * c));
            }
        }
    });
}

bool readPng(const std::string& path, Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return false;
    }
    // Has libpng convert whatever the file holds, grey or palette included, to four bytes a pixel.
    // It must be set before PNG_IMAGE_SIZE, which depends on it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return false;
    }
    // The caller's picture is changed only from here on, after the decoding has succeeded.
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels.resize(bytes.size() / 4);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        // Widened before the shift, as a byte promoted to int could run into the sign bit at 24.
        picture.pixels[i] = static_cast<std::uint32_t>(bytes[4 * i]) << 24 |
                            static_cast<std::uint32_t>(bytes[4 * i + 1]) << 16 |
                            static_cast<std::uint32_t>(bytes[4 * i + 2]) << 8 | bytes[4 * i + 3];
    }
    return true;
}
