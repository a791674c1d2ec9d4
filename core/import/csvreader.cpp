/*
 * Reads CSV through libcsv and guesses a file's separator and encoding. Detection counts
 * separators on the first line and checks the encoding of the bytes it is given; the resulting
 * CsvSettings go back in with the reading call, which does not guess again. The file variants map
 * the file and pass a view of it to the byte variants. During a parse libcsv calls TakeField for a
 * finished field and TakeRowEnd for a finished row, and both work on one CsvState, where the row
 * grows until the sink receives it.
 */
#include "core/import/sheetreader.h"

#include "archive/cardfield.h"

#include <QFile>
#include <csv.h>
#include <memory>

namespace {
constexpr QByteArrayView kUtf8Bom = "\xEF\xBB\xBF";

// Every sequence well formed; a character cut at the end of the bytes is no sign of another encoding.
bool IsUtf8(QByteArrayView bytes) {
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = at + bytes.size();
    while (at < end) {
        const unsigned char lead = *at++;
        int following = 0;
        char32_t code = lead;
        if (lead < 0x80)
            continue;
        // 80 to BF can only continue a sequence, C0 and C1 would only start overlong forms, and F5
        // upward lies beyond 10FFFF. In Windows-1252 text, "è" before a space is E8 20: E8 asks
        // for two more bytes, 20 is no continuation, so the answer is false.
        if (lead >= 0xC2 && lead <= 0xDF)
            following = 1, code = lead & 0x1F;
        else if (lead >= 0xE0 && lead <= 0xEF)
            following = 2, code = lead & 0x0F;
        else if (lead >= 0xF0 && lead <= 0xF4)
            following = 3, code = lead & 0x07;
        else
            return false;
        for (int i = 0; i < following; ++i, ++at) {
            if (at == end)
                return true;
            if ((*at & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (*at & 0x3F);
        }
        // The smallest code that needs this length: E0 80 80 decodes to 0 and is refused as
        // overlong, while ED A0 80 gives D800, a surrogate.
        const char32_t least = following == 1 ? 0x80 : following == 2 ? 0x800 : 0x10000;
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
    }
    return true;
}

struct CsvState {
    const CsvSettings* settings;
    const SheetRowSink* sink;
    SheetRow row;
    int rowNumber = 0;
    bool stopped = false;
};

void TakeField(void* data, size_t length, void* state) {
    auto* csv = static_cast<CsvState*>(state);
    const QByteArrayView bytes(static_cast<const char*>(data), static_cast<qsizetype>(length));
    csv->row.append(SheetCell::fromText(
        csv->settings->encoding == CsvEncoding::Utf8 ? QString::fromUtf8(bytes) : DecodeWindows1252(bytes)));
}

void TakeRowEnd(int, void* state) {
    auto* csv = static_cast<CsvState*>(state);
    ++csv->rowNumber;
    // libcsv carries on to the end of the piece it holds, so rows still arrive after the sink has
    // returned false; the flag keeps them away from it.
    if (!csv->stopped && !(*csv->sink)(csv->rowNumber, csv->row))
        csv->stopped = true;
    csv->row.clear();
}

// The parser struct lives on ReadCsv's stack; csv_free releases only the buffer inside it, also
// when an error is thrown.
struct ParserFree {
    void operator()(csv_parser* parser) const { csv_free(parser); }
};
} // namespace

CsvSettings DetectCsvSettings(QByteArrayView head) {
    CsvSettings settings;
    if (head.startsWith(kUtf8Bom))
        head = head.sliced(kUtf8Bom.size());
    else if (!IsUtf8(head))
        settings.encoding = CsvEncoding::Windows1252;

    int semicolons = 0, commas = 0, tabs = 0;
    bool quoted = false;
    // A doubled quote flips the flag twice and so changes nothing, and a line break inside quotes
    // does not end the first line.
    for (const char c : head) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted)
            semicolons += c == ';', commas += c == ',', tabs += c == '\t';
    }
    // Both tests need strictly more than the semicolons: one comma and one semicolon keep ';',
    // while two commas and two tabs with no semicolon give ','.
    if (commas > semicolons && commas >= tabs)
        settings.separator = ',';
    else if (tabs > semicolons && tabs > commas)
        settings.separator = '\t';
    return settings;
}

void ReadCsv(QByteArrayView bytes, const CsvSettings& settings, const SheetRowSink& sink) {
    // Dropped here as well, since the settings do not record a BOM and it would otherwise stick to
    // the first header.
    if (bytes.startsWith(kUtf8Bom))
        bytes = bytes.sliced(kUtf8Bom.size());
    csv_parser parser{};
    if (csv_init(&parser, 0) != 0)
        throw SheetReadError(QStringLiteral("Memoria insufficiente per leggere il file."));
    const std::unique_ptr<csv_parser, ParserFree> owner(&parser);
    csv_set_delim(&parser, static_cast<unsigned char>(settings.separator));
    CsvState state{&settings, &sink, {}, 0, false};
    // Piece by piece, so that the user's stop is heard before the whole file is parsed.
    constexpr qsizetype kPiece = 1 << 16;
    for (qsizetype from = 0; from < bytes.size() && !state.stopped; from += kPiece) {
        const QByteArrayView piece = bytes.sliced(from, std::min(kPiece, bytes.size() - from));
        // libcsv signals a failure by consuming fewer bytes than it was given.
        if (csv_parse(&parser, piece.data(), static_cast<size_t>(piece.size()), TakeField, TakeRowEnd,
                      &state) != static_cast<size_t>(piece.size()))
            throw SheetReadError(QStringLiteral("Il file CSV non si può leggere: %1")
                                     .arg(QString::fromUtf8(csv_strerror(csv_error(&parser)))));
    }
    // Delivers the last field and row of a file that does not end in a line break.
    if (!state.stopped)
        csv_fini(&parser, TakeField, TakeRowEnd, &state);
}

CsvSettings DetectCsvFileSettings(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SheetReadError(QStringLiteral("Il file non si può aprire: %1").arg(file.errorString()));
    const uchar* mapped = file.size() > 0 ? file.map(0, file.size()) : nullptr;
    if (!mapped)
        return DetectCsvSettings(file.readAll());
    return DetectCsvSettings(QByteArrayView(reinterpret_cast<const char*>(mapped), file.size()));
}

void ReadCsvFile(const QString& path, const CsvSettings& settings, const SheetRowSink& sink) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SheetReadError(QStringLiteral("Il file non si può aprire: %1").arg(file.errorString()));
    // Mapped, not read: a large file costs no copy.
    const qint64 size = file.size();
    if (size == 0)
        return ReadCsv({}, settings, sink);
    // The mapping belongs to the file object, which outlives the parse; when mapping fails the
    // bytes are read instead.
    const uchar* mapped = file.map(0, size);
    if (!mapped)
        return ReadCsv(file.readAll(), settings, sink);
    ReadCsv(QByteArrayView(reinterpret_cast<const char*>(mapped), size), settings, sink);
}
