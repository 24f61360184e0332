/*
 * Turns PNG or JPEG bytes into RGBA pixels, or reads only their format and size. ReadHeader and
 * Decode share one path, Run, which checks the byte count, the signature, a PNG's declared size
 * and the closing bytes before it hands the data to RunPng or RunJpeg. A null pixel vector passed
 * down that path asks for the header alone. A failure comes back as false with the reason in
 * `error`. ReadFile is the separate first step for files and checks the byte limit before it
 * allocates.
 */
#include "platform/render/texture_decoder.h"

// clang-format off: jpeglib.h needs size_t and FILE declared before it.
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <fstream>
#include <system_error>

namespace gw {

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
/// The closing chunk of every PNG: type IEND and its CRC.
constexpr std::uint8_t kPngEnd[8] = {'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};

bool StartsWith(Bytes bytes, std::string_view prefix) {
    return bytes.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), bytes.begin(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

bool IsPng(Bytes bytes) {
    return bytes.size() >= 8 && std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin());
}

bool IsJpeg(Bytes bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

/// What bytes that are neither PNG nor JPEG look like, for the message.
std::string LooksLike(Bytes bytes) {
    if (bytes.empty()) return "empty";
    if (StartsWith(bytes, "#?RADIANCE") || StartsWith(bytes, "#?RGBE")) return "a Radiance HDR picture";
    if (bytes.size() >= 2 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '7') return "a PNM picture";
    if (StartsWith(bytes, "GIF8")) return "a GIF picture";
    if (StartsWith(bytes, "BM")) return "a BMP picture";
    if (StartsWith(bytes, "8BPS")) return "a Photoshop file";
    if (StartsWith(bytes, "qoif")) return "a QOI picture";
    if (bytes.size() >= 12 && StartsWith(bytes, "RIFF") && StartsWith(bytes.subspan(8), "WEBP"))
        return "a WebP picture";
    // The length is given because both literals contain a zero byte: built from the pointer alone,
    // the views would stop after "II*" and "MM".
    if (StartsWith(bytes, std::string_view("II*\0", 4)) || StartsWith(bytes, std::string_view("MM\0*", 4)))
        return "a TIFF picture";
    const std::size_t n = std::min<std::size_t>(bytes.size(), 64);
    const bool text = std::all_of(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n), [](std::uint8_t c) {
        return c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c < 0x7F);
    });
    return text ? "text" : "unknown bytes";
}

// The caller must make sure that four bytes exist from `at` on. Each byte is widened before its
// shift, so a first byte of 0x80 or more does not run into a sign bit; 00 00 10 00 gives 4096.
std::uint32_t BigEndian32(Bytes bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

/// A JPEG ends with the end-of-image marker FF D9 (some writers pad with zeros after it).
bool JpegComplete(Bytes bytes) {
    std::size_t end = bytes.size();
    while (end > 0 && bytes[end - 1] == 0x00) --end;
    return end >= 4 && bytes[end - 2] == 0xFF && bytes[end - 1] == 0xD9;
}

// Takes 64-bit sides so that no declared value is narrowed before the comparison. The limit itself
// is allowed: with `maxSide` 4096, 4096x1 passes and 4097x1 fails. `error` is written only on
// refusal.
bool SizeWithin(std::uint64_t w, std::uint64_t h, const TextureDecoder::Limits& limits, std::string& error) {
    if (w == 0 || h == 0) {
        error = "declares an empty picture (" + std::to_string(w) + "x" + std::to_string(h) + ")";
        return false;
    }
    const auto side = static_cast<std::uint64_t>(limits.maxSide);
    if (w > side || h > side) {
        error = std::to_string(w) + "x" + std::to_string(h) + " is larger than " + std::to_string(limits.maxSide) +
                " on a side";
        return false;
    }
    return true;
}

// ---- JPEG (libjpeg-turbo). libjpeg reports errors by calling error_exit, which must not return:
// it jumps back to the setjmp in RunJpeg. Nothing with a destructor is created in RunJpeg after the
// setjmp; the pixels live in the caller's vector.

struct JpegErrors {
    // Must stay the first member: the library keeps a pointer to it, and ErrorsOf casts that
    // pointer back to the whole struct.
    jpeg_error_mgr mgr;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

JpegErrors& ErrorsOf(j_common_ptr info) {
    return *reinterpret_cast<JpegErrors*>(info->err);
}

// Installed as error_exit. The message is formatted before the jump because the landing code
// destroys the decoder whose state it describes.
[[noreturn]] void JpegFail(j_common_ptr info) {
    JpegErrors& errors = ErrorsOf(info);
    (*info->err->format_message)(info, errors.message);
    std::longjmp(errors.jump, 1);
}

/// Warnings (level -1) are corrupt data the library would paper over with grey: refused.
void JpegMessage(j_common_ptr info, int level) {
    if (level < 0) JpegFail(info);
}

// Called by the library while it works through the file. The text is written here and the jump
// made directly, as JpegFail would overwrite it with a library message.
void JpegProgress(j_common_ptr info) {
    auto* decoder = reinterpret_cast<j_decompress_ptr>(info);
    if (decoder->input_scan_number > TextureDecoder::kMaxJpegScans) {
        JpegErrors& errors = ErrorsOf(info);
        std::snprintf(errors.message, sizeof errors.message, "more than %d scans", TextureDecoder::kMaxJpegScans);
        std::longjmp(errors.jump, 1);
    }
}

/// One JPEG decode: what it reads and what it reports, kept out of the setjmp frame.
struct JpegRun {
    Bytes bytes;
    std::uint64_t maxSide = 0;
    std::vector<std::uint8_t>* pixels = nullptr;  ///< null: the header only
    TextureDecoder::Header header;
    // Set for a zero side as well as one over the limit; it tells RunJpeg to word the error by
    // size and not from `message`.
    bool tooLarge = false;
    char message[JMSG_LENGTH_MAX] = {};
};

[[gnu::noinline]] std::uint8_t* Allocate(std::vector<std::uint8_t>& pixels, std::size_t size) {
    pixels.resize(size);
    return pixels.data();
}

/// Reads the header, and the pixels unless `run.pixels` is null. Only C calls happen here between
/// the setjmp and the library's calls that may jump back to it.
[[gnu::noinline]] bool RunJpegLibrary(JpegRun& run) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = JpegFail;
    errors.mgr.emit_message = JpegMessage;
    errors.message[0] = '\0';
    errors.progress.progress_monitor = JpegProgress;
    // Armed before the decoder is created, since creating it can already fail. A library error
    // from here on lands in this branch, which frees the decoder and saves the text before this
    // frame goes away.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        std::memcpy(run.message, errors.message, sizeof run.message);
        return false;
    }
    jpeg_create_decompress(&info);
    // Creating the decoder resets the struct's other fields, so the monitor can only be attached
    // afterwards.
    info.progress = &errors.progress;
    jpeg_mem_src(&info, run.bytes.data(), static_cast<unsigned long>(run.bytes.size()));
    jpeg_read_header(&info, TRUE);
    run.header.format = TextureDecoder::Format::Jpeg;
    run.header.width = static_cast<int>(info.image_width);
    run.header.height = static_cast<int>(info.image_height);
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > run.maxSide ||
        info.image_height > run.maxSide) {
        run.tooLarge = true;
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (!run.pixels) {
        jpeg_destroy_decompress(&info);
        return true;
    }
    // Has to be set between reading the header, which picks a default, and starting the decoder.
    // This libjpeg-turbo format writes four bytes a pixel with the alpha at 255.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    if (info.output_width != info.image_width || info.output_height != info.image_height ||
        info.output_components != 4) {
        jpeg_destroy_decompress(&info);
        std::snprintf(run.message, sizeof run.message, "unexpected output layout");
        return false;
    }
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 4;
    std::uint8_t* pixels = Allocate(*run.pixels, stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    // Reads on to the end of the image, so damage found there still jumps back and fails the
    // decode.
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// Owns the JpegRun, so the header, flag and message outlive RunJpegLibrary's frame and any jump
// inside it. `header` changes only on success.
bool RunJpeg(Bytes bytes, const TextureDecoder::Limits& limits, TextureDecoder::Header& header,
             std::vector<std::uint8_t>* pixels, std::string& error) {
    JpegRun run;
    run.bytes = bytes;
    run.maxSide = static_cast<std::uint64_t>(limits.maxSide);
    run.pixels = pixels;
    if (RunJpegLibrary(run)) {
        header = run.header;
        return true;
    }
    if (run.tooLarge)
        SizeWithin(static_cast<std::uint64_t>(run.header.width), static_cast<std::uint64_t>(run.header.height),
                   limits, error);
    else
        error = std::string("not a readable JPEG (") + run.message + ")";
    if (pixels) pixels->clear();
    return false;
}

// ---- PNG (libpng's simplified reader, which keeps its own error handling inside the library).

bool RunPng(Bytes bytes, const TextureDecoder::Limits& limits, TextureDecoder::Header& header,
            std::vector<std::uint8_t>* pixels, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = std::string("not a readable PNG (") + image.message + ")";
        return false;
    }
    // From here until the finishing call, each early return has to free the reader's state; the
    // failing begin call above has already released its own.
    if (!SizeWithin(image.width, image.height, limits, error)) {
        png_image_free(&image);
        return false;
    }
    header.format = TextureDecoder::Format::Png;
    header.width = static_cast<int>(image.width);
    header.height = static_cast<int>(image.height);
    if (!pixels) {
        png_image_free(&image);
        return true;
    }
    // Asks for 8-bit RGBA whatever the file stores. PNG_IMAGE_SIZE depends on it, so it comes
    // before the resize: 100x50 pixels need 20000 bytes.
    image.format = PNG_FORMAT_RGBA;
    // 16-bit files without a gamma chunk hold sRGB values like 8-bit ones, not linear light.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    pixels->resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without gaps, top row first. This call frees the
    // reader's state on success and failure alike.
    if (!png_image_finish_read(&image, nullptr, pixels->data(), 0, nullptr)) {
        error = std::string("not a readable PNG (") + image.message + ")";
        return false;
    }
    return true;
}

bool Run(Bytes bytes, const TextureDecoder::Limits& limits, TextureDecoder::Header& header,
         std::vector<std::uint8_t>* pixels, std::string& error) {
    if (bytes.size() > limits.maxBytes) {
        error = std::to_string(bytes.size()) + " bytes, more than the " + std::to_string(limits.maxBytes) +
                " a picture may have";
        return false;
    }
    const bool png = IsPng(bytes);
    if (!png && !IsJpeg(bytes)) {
        error = "neither a PNG nor a JPEG (" + LooksLike(bytes) + ", " + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    if (png) {
        // The IHDR chunk comes first: its length (13), type, width and height, read before libpng
        // sees the file so that a huge declared size is named as such.
        if (bytes.size() < 33 || !StartsWith(bytes.subspan(12), "IHDR")) {
            error = "a PNG without its header chunk (" + std::to_string(bytes.size()) + " bytes)";
            return false;
        }
        if (!SizeWithin(BigEndian32(bytes, 16), BigEndian32(bytes, 20), limits, error)) return false;
    }
    // A PNG has at least 33 bytes here, so stepping back 8 stays inside. It must end exactly with
    // IEND, while JpegComplete tolerates zeros after the marker. Header-only calls go through this
    // test as well.
    if (png ? !std::equal(std::begin(kPngEnd), std::end(kPngEnd), bytes.end() - 8) : !JpegComplete(bytes)) {
        error = std::string("a truncated ") + (png ? "PNG" : "JPEG") + " (" + std::to_string(bytes.size()) +
                " bytes, no end of image)";
        return false;
    }
    return png ? RunPng(bytes, limits, header, pixels, error) : RunJpeg(bytes, limits, header, pixels, error);
}

}  // namespace

bool TextureDecoder::ReadHeader(std::span<const std::uint8_t> bytes, const Limits& limits, Header& out,
                                std::string& error) {
    return Run(bytes, limits, out, nullptr, error);
}

// Works in locals and moves the pixels out at the end, which is what leaves `out` alone when Run
// fails.
bool TextureDecoder::Decode(std::span<const std::uint8_t> bytes, const Limits& limits, TextureImage& out,
                            std::string& error) {
    Header header;
    std::vector<std::uint8_t> pixels;
    if (!Run(bytes, limits, header, &pixels, error)) return false;
    out.width = header.width;
    out.height = header.height;
    out.rgba = std::move(pixels);
    return true;
}

bool TextureDecoder::ReadFile(const std::filesystem::path& file, const Limits& limits,
                              std::vector<std::uint8_t>& bytes, std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = "no such file";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = "not a regular file";
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > limits.maxBytes) {
        error = ec ? "cannot be read (" + ec.message() + ")"
                   : std::to_string(size) + " bytes, more than the " + std::to_string(limits.maxBytes) +
                         " a picture may have";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    bytes.resize(static_cast<std::size_t>(size));
    // A file that shrank since its size was taken gives a short read and fails here. An empty file
    // passes and is refused later by Run.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        error = "cannot be read";
        return false;
    }
    return true;
}

}  // namespace gw
