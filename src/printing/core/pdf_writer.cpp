/*
 * Writes a PDF 1.4 file in one pass to a device. PdfContent builds a page's content stream,
 * caching font, size, fill colour and text position so unchanged state is not repeated, and opens
 * and closes text objects and clips as drawing calls need. PdfWriter reserves the page tree and
 * resources ids in begin, writes each page's compressed content and page object in addPage, and in
 * finish writes fonts, resources, page tree, catalog and info, then the cross-reference table from
 * the byte offsets it recorded. Object ids are 1-based positions in that offset list, and finish
 * must come last.
 */
#include "printing/core/pdf_writer.h"

#include <QDateTime>

#include <charconv>
#include <cmath>

namespace cm {

namespace {

// Flate level: the text compresses well already at a quick level.
constexpr int kCompression = 6;

// Writes v with at most the given decimals, without trailing zeros, and
// returns the length. Two decimals are a hundredth of a point; colours get three.
int formatNumber(char* buffer, size_t size, double v, int decimals) {
    // Values that would round to zero are set to 0 first, so the output is "0" and never "-0".
    if (std::fabs(v) < (decimals == 2 ? 0.005 : 0.0005))
        v = 0;
    // Fixed notation, then trailing zeros and a bare point are removed: 12.50 becomes 12.5 and
    // 3.00 becomes 3.
    auto [end, ec] = std::to_chars(buffer, buffer + size, v, std::chars_format::fixed, decimals);
    while (end > buffer && end[-1] == '0')
        --end;
    if (end > buffer && end[-1] == '.')
        --end;
    return int(end - buffer);
}

QByteArray num(double v, int decimals = 2) {
    char buffer[48];
    return QByteArray(buffer, formatNumber(buffer, sizeof buffer, v, decimals));
}

QByteArray ref(int id) {
    return QByteArray::number(id) + " 0 R";
}

// A text string of the document information: UTF-16BE with a byte order mark, hex.
QByteArray textString(const QString& s) {
    // A byte order mark, then each UTF-16 code unit high byte first; as hex, the string needs no
    // escaping.
    QByteArray utf16("\xFE\xFF", 2);
    for (const QChar c : s) {
        utf16 += char(c.unicode() >> 8);
        utf16 += char(c.unicode() & 0xFF);
    }
    return '<' + utf16.toHex() + '>';
}

// Four upper-case hex digits: 65 becomes 0041.
QByteArray hex4(quint32 v) {
    return QByteArray::number(v, 16).rightJustified(4, '0').toUpper();
}

// The glyph-to-text map that lets readers copy and search the text.
QByteArray toUnicodeCMap(const std::map<quint32, QString>& text) {
    QByteArray m =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // Glyphs with no text are left out.
    std::vector<std::pair<quint32, QString>> entries;
    for (const auto& [glyph, chars] : text)
        if (!chars.isEmpty())
            entries.emplace_back(glyph, chars);
    // Written in blocks of at most 100 entries, one beginbfchar section each.
    for (size_t from = 0; from < entries.size(); from += 100) {
        const size_t to = std::min(entries.size(), from + 100);
        m += QByteArray::number(qulonglong(to - from)) + " beginbfchar\n";
        for (size_t i = from; i < to; ++i) {
            QByteArray u;
            for (const QChar c : entries[i].second)
                u += hex4(c.unicode());
            // One glyph code to the UTF-16 text it stands for, for example <0024> <0041>.
            m += '<' + hex4(entries[i].first) + "> <" + u + ">\n";
        }
        m += "endbfchar\n";
    }
    m += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return m;
}

} // namespace

void PdfContent::number(double v) {
    char buffer[48];
    // One byte of the buffer is held back for the separating space.
    const int n = formatNumber(buffer, sizeof buffer - 1, v, 2);
    buffer[n] = ' ';
    m_out.append(buffer, n + 1);
}

void PdfContent::color(int r, int g, int b) {
    char buffer[48];
    for (const int c : {r, g, b}) {
        // Components become fractions with three decimals: 128 gives 0.502.
        const int n = formatNumber(buffer, sizeof buffer - 1, c / 255.0, 3);
        buffer[n] = ' ';
        m_out.append(buffer, n + 1);
    }
}

void PdfContent::endText() {
    if (m_inText) {
        m_out += "ET\n";
        m_inText = false;
    }
}

// Marks font, size and fill as unknown so their next use writes them again.
void PdfContent::forgetState() {
    m_font = -1;
    m_size = 0;
    m_fill = -1;
}

void PdfContent::setFillColor(int r, int g, int b) {
    // Packed into one int so a repeated colour writes nothing; the -1 set by forgetState matches
    // no colour.
    const int rgb = (r << 16) | (g << 8) | b;
    if (rgb == m_fill)
        return;
    m_fill = rgb;
    color(r, g, b);
    m_out += "rg\n";
}

void PdfContent::fillRect(double x, double y, double w, double h) {
    // Path operators may not appear inside a text object, so an open one is closed first.
    endText();
    number(x);
    number(y);
    number(w);
    number(h);
    m_out += "re f\n";
}

void PdfContent::strokeLine(double x1, double y1, double x2, double y2, double width, int r, int g, int b) {
    endText();
    // Stroke colour and width are written on every call and are not cached.
    color(r, g, b);
    m_out += "RG ";
    number(width);
    m_out += "w ";
    number(x1);
    number(y1);
    m_out += "m ";
    number(x2);
    number(y2);
    m_out += "l S\n";
}

void PdfContent::strokeRect(double x, double y, double w, double h, double width, int r, int g, int b) {
    endText();
    color(r, g, b);
    m_out += "RG ";
    number(width);
    m_out += "w ";
    number(x);
    number(y);
    number(w);
    number(h);
    m_out += "re S\n";
}

void PdfContent::clip(double x, double y, double w, double h) {
    // Only one clip is active at a time: an earlier one is popped before q saves the state for the
    // new one.
    resetClip();
    m_out += "q ";
    number(x);
    number(y);
    number(w);
    number(h);
    m_out += "re W n\n";
    m_clipped = true;
}

void PdfContent::resetClip() {
    endText();
    if (!m_clipped)
        return;
    m_out += "Q\n";
    m_clipped = false;
    forgetState(); // Q restores what the state was before the clip
}

void PdfContent::text(int font, double size, double x, double y, const quint32* glyphs, size_t count, double advance) {
    if (count == 0)
        return;
    // BT resets the text position to the origin, so the tracked line start is reset too.
    if (!m_inText) {
        m_out += "BT\n";
        m_inText = true;
        m_lineX = m_lineY = 0;
        m_x = m_y = 0;
        // Any position differs from the start of a fresh text object.
        m_x = std::nan("");
    }
    // Font and size are written only when they change; after forgetState they always differ.
    if (font != m_font || size != m_size) {
        m_font = font;
        m_size = size;
        m_out += "/F" + QByteArray::number(font) + ' ';
        number(size);
        m_out += "Tf\n";
    }
    // Td moves relative to the previous line start, hence the offset from m_lineX and m_lineY. A
    // run at x 100 with advance 30 leaves m_x at 130, so a next run at x 130 writes no Td.
    if (!(std::fabs(x - m_x) < 0.01 && std::fabs(y - m_y) < 0.01)) {
        number(x - m_lineX);
        number(y - m_lineY);
        m_out += "Td\n";
        m_lineX = x;
        m_lineY = y;
    }
    // Two bytes a glyph in a literal string; only these bytes need escaping.
    m_run.resize(qsizetype(count) * 4 + 1);
    char* at = m_run.data();
    *at++ = '(';
    for (size_t i = 0; i < count; ++i) {
        for (const char c : {char(glyphs[i] >> 8), char(glyphs[i] & 0xFF)}) {
            // Parentheses and backslash are escaped, and CR is written as \r since a raw CR in a
            // literal string reads as a line feed; all other bytes, zero included, go as they are.
            if (c == '(' || c == ')' || c == '\\') {
                *at++ = '\\';
                *at++ = c;
            } else if (c == '\r') {
                *at++ = '\\';
                *at++ = 'r';
            } else {
                *at++ = c;
            }
        }
    }
    m_out.append(m_run.constData(), at - m_run.constData());
    m_out += ") Tj\n";
    // The position after this run, against which the next call decides whether a Td is needed.
    m_x = x + advance;
    m_y = y;
}

void PdfContent::beginActualText(const QString& text) {
    endText();
    // Marked content whose ActualText stands for the glyphs' text when copying or searching;
    // endActualText closes it.
    m_out += "/Span << /ActualText " + textString(text) + " >> BDC\n";
}

void PdfContent::endActualText() {
    endText();
    m_out += "EMC\n";
}

void PdfContent::fillPath(const std::vector<std::pair<char, std::vector<double>>>& elements) {
    endText();
    for (const auto& [op, values] : elements) {
        for (const double v : values)
            number(v);
        // Any op other than M, L or C closes the subpath.
        m_out += op == 'M' ? "m\n" : op == 'L' ? "l\n" : op == 'C' ? "c\n" : "h\n";
    }
    m_out += "f\n";
}

// Closes any open clip and text object so the stream is balanced before it is read.
const QByteArray& PdfContent::bytes() {
    resetClip();
    endText();
    return m_out;
}

int PdfWriter::newObject() {
    // The nth reserved object gets id n and offset slot n - 1, which holds -1 until the object is
    // written.
    m_offsets.push_back(-1);
    return int(m_offsets.size());
}

void PdfWriter::write(const QByteArray& bytes) {
    if (!m_ok)
        return;
    // After a short write nothing more is written, and every call that returns m_ok reports false.
    if (m_device->write(bytes) != bytes.size())
        m_ok = false;
    m_position += bytes.size();
}

void PdfWriter::startObject(int id) {
    // Records the object's byte offset for the cross-reference table before writing its header.
    m_offsets[size_t(id - 1)] = m_position;
    write(QByteArray::number(id) + " 0 obj\n");
}

void PdfWriter::writeStream(int id, const QByteArray& data, const QByteArray& extra) {
    // qCompress puts the length in front of the zlib stream.
    const QByteArray packed = qCompress(data, kCompression).mid(4);
    startObject(id);
    write("<< /Length " + QByteArray::number(packed.size()) + " /Filter /FlateDecode " + extra + ">>\nstream\n");
    write(packed);
    write("\nendstream\nendobj\n");
}

bool PdfWriter::begin() {
    // The high bytes of the comment line mark the file as binary.
    write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    // Reserved now so every page can refer to them; their objects are written in finish.
    m_pagesId = newObject();
    m_resourcesId = newObject();
    return m_ok;
}

bool PdfWriter::addPage(double widthPt, double heightPt, const QByteArray& content) {
    // The content stream first, then the page object that refers to it.
    const int contentId = newObject();
    writeStream(contentId, content);
    const int pageId = newObject();
    startObject(pageId);
    write("<< /Type /Page /Parent " + ref(m_pagesId) + " /MediaBox [0 0 " + num(widthPt) + ' ' + num(heightPt) +
          "] /Resources " + ref(m_resourcesId) + " /Contents " + ref(contentId) + " >>\nendobj\n");
    m_pages.push_back(pageId);
    return m_ok;
}

void PdfWriter::writeFont(int fontId, const PdfFont& font) {
    const bool cff = font.kind == PdfFont::Program::Cff;
    const int descendantId = newObject(), descriptorId = newObject(), programId = newObject(),
              toUnicodeId = newObject();
    // Subsets are named with a tag of six capitals made from the number.
    QByteArray name = font.postScriptName;
    if (font.subset) {
        QByteArray tag;
        // The tag depends only on the font's object id.
        for (int i = 0, n = fontId * 7919 + 1; i < 6; ++i, n /= 26)
            tag += char('A' + n % 26);
        name = tag + '+' + name;
    }
    startObject(fontId);
    write("<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding /Identity-H /DescendantFonts [" +
          ref(descendantId) + "] /ToUnicode " + ref(toUnicodeId) + " >>\nendobj\n");

    QByteArray widths;
    // Example: widths for glyphs 3, 4, 5 and 9 give "3 [w3 w4 w5 ] 9 [w9 ]".
    for (auto it = font.widths.begin(); it != font.widths.end();) {
        // Runs of consecutive glyphs share one entry.
        const quint32 first = it->first;
        widths += QByteArray::number(first) + " [";
        quint32 next = first;
        for (; it != font.widths.end() && it->first == next; ++it, ++next)
            widths += num(it->second) + ' ';
        widths += "] ";
    }
    startObject(descendantId);
    // CFF programs use CIDFontType0 without a CIDToGIDMap; TrueType uses CIDFontType2 with an
    // identity map, so the two-byte codes written by text are glyph ids directly.
    write(QByteArray("<< /Type /Font /Subtype ") + (cff ? "/CIDFontType0" : "/CIDFontType2") + " /BaseFont /" + name +
          " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
          ref(descriptorId) + (cff ? "" : " /CIDToGIDMap /Identity") + " /W [" + widths + "] >>\nendobj\n");

    int flags = 32; // not symbolic
    // Bit value 1 marks fixed pitch and 64 italic.
    if (font.fixedPitch)
        flags |= 1;
    if (font.italic)
        flags |= 64;
    startObject(descriptorId);
    write("<< /Type /FontDescriptor /FontName /" + name + " /Flags " + QByteArray::number(flags) + " /FontBBox [" +
          num(font.bbox[0]) + ' ' + num(font.bbox[1]) + ' ' + num(font.bbox[2]) + ' ' + num(font.bbox[3]) +
          "] /ItalicAngle " + num(font.italicAngle) + " /Ascent " + num(font.ascent) + " /Descent " +
          num(font.descent) + " /CapHeight " + num(font.capHeight) + " /StemV 80 " +
          (cff ? "/FontFile3 " : "/FontFile2 ") + ref(programId) + " >>\nendobj\n");
    // A TrueType program carries its uncompressed length as Length1; a CFF program is marked
    // CIDFontType0C instead.
    writeStream(
        programId, font.program,
        cff ? QByteArray("/Subtype /CIDFontType0C ") : "/Length1 " + QByteArray::number(font.program.size()) + ' ');
    writeStream(toUnicodeId, toUnicodeCMap(font.text));
}

bool PdfWriter::finish(const std::vector<PdfFont>& fonts) {
    QByteArray fontList;
    m_fontIds.clear();
    // Font i becomes resource /Fi, the name PdfContent::text writes for font number i.
    for (size_t i = 0; i < fonts.size(); ++i) {
        m_fontIds.push_back(newObject());
        fontList += "/F" + QByteArray::number(qulonglong(i)) + ' ' + ref(m_fontIds.back()) + ' ';
    }
    for (size_t i = 0; i < fonts.size(); ++i)
        writeFont(m_fontIds[i], fonts[i]);
    // The resources and page tree take the ids reserved in begin, written now that all fonts and
    // pages are known.
    startObject(m_resourcesId);
    write("<< /ProcSet [/PDF /Text] /Font << " + fontList + ">> >>\nendobj\n");
    QByteArray kids;
    for (const int id : m_pages)
        kids += ref(id) + ' ';
    startObject(m_pagesId);
    write("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(qulonglong(m_pages.size())) +
          " >>\nendobj\n");
    const int catalogId = newObject();
    startObject(catalogId);
    write("<< /Type /Catalog /Pages " + ref(m_pagesId) + " >>\nendobj\n");
    const int infoId = newObject();
    startObject(infoId);
    write("<< /Title " + textString(m_title) + " /Creator (Calamint) /CreationDate (D:" +
          QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z) >>\nendobj\n");
    // Each entry is the recorded offset as ten digits, and slots never written show 0.
    const qint64 xref = m_position;
    // Object 0 heads the free list, so the size is one more than the objects written.
    QByteArray table = "xref\n0 " + QByteArray::number(qulonglong(m_offsets.size() + 1)) + "\n0000000000 65535 f \n";
    for (const qint64 offset : m_offsets)
        table += QByteArray::number(qMax<qint64>(offset, 0)).rightJustified(10, '0') + " 00000 n \n";
    write(table);
    write("trailer\n<< /Size " + QByteArray::number(qulonglong(m_offsets.size() + 1)) + " /Root " + ref(catalogId) +
          " /Info " + ref(infoId) + " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
    return m_ok;
}

} // namespace cm
