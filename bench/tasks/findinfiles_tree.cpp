// findinfiles-tree DIR FILES: writes a deterministic tree of FILES files of
// source-like text (about 10 KB a file on average, a few of several MB) for
// the find and replace in files benchmarks: C, C++, Python, Markdown and
// JSON-like files with comments and prose, folders three levels deep with
// hidden ones among them, some CR LF files, some ANSI (8-bit) comments and
// UTF-8 prose, and a few binary files. Nothing in it is tuned to one search:
// identifiers are made of random syllables, types and calls are drawn from
// a fixed list of common ones.
#include "bench.h"

#include <QDir>
#include <QElapsedTimer>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The generator adds a fixed step to its state and scrambles the result with shifts, xors and
// multiplications, so one starting state gives the same sequence on every platform. Every draw
// advances it, so adding, removing or reordering any call changes every file generated after it.
struct Rng {
    quint64 s;
    quint64 next() {
        s += 0x9E3779B97F4A7C15ull;
        quint64 z = s;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Maps a draw into 0..n-1 by remainder, so n must be positive.
    int below(int n) { return int(next() % quint64(n)); }
    // Keeps the top 53 bits and divides them by 2^53, which gives a double in [0, 1).
    double unit() { return double(next() >> 11) / double(1ull << 53); }
};

// The word lists are sized with std::size at each draw, so entries can be added without code
// changes, though this changes the generated tree.
const char* const kSyllables[] = {"ba",  "ri",  "ton", "mel", "ka",  "zu",  "po",  "len", "dra", "fi",  "gor", "nu",
                                  "sta", "vel", "qui", "ox",  "tra", "mon", "ed",  "al",  "ix",  "ber", "cal", "dun",
                                  "hex", "jo",  "lum", "pri", "ser", "wen", "yor", "ast", "bel", "cor", "dim", "fen"};
const char* const kTypes[] = {"int",
                              "unsigned",
                              "long",
                              "size_t",
                              "char",
                              "bool",
                              "double",
                              "float",
                              "uint8_t",
                              "uint16_t",
                              "uint32_t",
                              "uint64_t",
                              "int8_t",
                              "int16_t",
                              "int32_t",
                              "int64_t",
                              "ssize_t",
                              "void*",
                              "std::string",
                              "std::vector<int>",
                              "std::string_view",
                              "const char*",
                              "struct node*",
                              "std::map<std::string, int>",
                              "std::unique_ptr<buffer>",
                              "auto"};
const char* const kWords[] = {
    "the",    "value",  "is",    "returned", "when",   "buffer", "size",     "of",     "a",      "list",    "and",
    "not",    "for",    "each",  "entry",    "read",   "write",  "file",     "index",  "count",  "must",    "be",
    "called", "before", "after", "lock",     "held",   "this",   "function", "checks", "that",   "returns", "error",
    "if",     "or",     "zero",  "pointer",  "memory", "owned",  "by",       "caller", "thread", "safe",    "only",
    "used",   "in",     "tests", "see",      "also",   "note",   "width",    "bits",   "signed", "table",   "lookup",
    "fast",   "path",   "slow",  "cache",    "line",   "page",   "block",    "offset", "header"};
const char* const kCalls[] = {"std::move",  "std::min",  "std::max", "memcpy",  "strlen", "printf",
                              "std::sort",  "std::find", "malloc",   "free",    "assert", "std::swap",
                              "read_value", "write_all", "lookup",   "hash_of", "emit",   "std::make_unique"};

// Appends 1 to 3 syllables, joining the second and later ones with '_' one time in three, and then
// one time in six a number from 0 to 63. For example, two parts with no underscore and the suffix
// 7 give "kalum7".
void identifier(Rng& r, std::string& out) {
    const int parts = 1 + r.below(3);
    for (int i = 0; i < parts; ++i) {
        if (i && r.below(3) == 0)
            out += '_';
        out += kSyllables[r.below(int(std::size(kSyllables)))];
    }
    if (r.below(6) == 0)
        out += std::to_string(r.below(64));
}

// Each word is preceded by a space. Of 40 picks, 0 gives the 8-bit word for flavour 1, the UTF-8
// words for flavour 2 and a common word for flavour 0; 1 gives an identifier, 2 a type, and 3 to
// 39 a common word.
void words(Rng& r, std::string& out, int n, int flavour) {
    for (int i = 0; i < n; ++i) {
        out += ' ';
        const int pick = r.below(40);
        if (pick == 0 && flavour == 1)
            out += "caf\xe9"; // ANSI
        else if (pick == 0 && flavour == 2)
            out += "na\xc3\xafve r\xc3\xa9sum\xc3\xa9"; // UTF-8
        else if (pick == 1)
            identifier(r, out);
        else if (pick == 2)
            out += kTypes[r.below(int(std::size(kTypes)))];
        else
            out += kWords[r.below(int(std::size(kWords)))];
    }
}

// One line of C-like code or comment.
void codeLine(Rng& r, std::string& out, int flavour, const char* eol) {
    // Indents by 0, 4, 8 or 12 spaces.
    const int indent = 4 * r.below(4);
    out.append(size_t(indent), ' ');
    // Each of the 12 values is equally likely, so a declaration (2, 3) takes two chances in twelve
    // and a plain call (9 to 11) three in twelve. Case 8 leaves only the indent before the line
    // end.
    switch (r.below(12)) {
    case 0:
        out += "//";
        words(r, out, 3 + r.below(10), flavour);
        break;
    case 1:
        out += "#include <";
        identifier(r, out);
        out += r.below(2) ? ".h>" : ">";
        break;
    case 2:
    case 3:
        out += kTypes[r.below(int(std::size(kTypes)))];
        out += ' ';
        identifier(r, out);
        out += " = ";
        out += kCalls[r.below(int(std::size(kCalls)))];
        out += '(';
        identifier(r, out);
        out += ", ";
        out += std::to_string(r.below(4096));
        out += ");";
        break;
    case 4:
        out += "static ";
        out += kTypes[r.below(int(std::size(kTypes)))];
        out += ' ';
        identifier(r, out);
        out += '(';
        out += kTypes[r.below(int(std::size(kTypes)))];
        out += ' ';
        identifier(r, out);
        out += ") {";
        break;
    case 5:
        out += "return ";
        identifier(r, out);
        out += r.below(2) ? "->" : ".";
        identifier(r, out);
        out += ';';
        break;
    case 6:
        out += "if (";
        identifier(r, out);
        out += " < ";
        identifier(r, out);
        out += ") {";
        break;
    case 7:
        out += '}';
        break;
    case 8:
        break; // empty line
    default:
        identifier(r, out);
        out += '(';
        identifier(r, out);
        out += ", (";
        out += kTypes[r.below(int(std::size(kTypes)))];
        out += ")";
        identifier(r, out);
        out += ");";
        break;
    }
    // Every line, the empty ones included, ends with the same eol, so a CR LF file has no bare LF.
    out += eol;
}

// One line in eight gets a heading marker, and each line has 6 to 19 words.
void proseLine(Rng& r, std::string& out, int flavour, const char* eol) {
    if (r.below(8) == 0)
        out += "## ";
    words(r, out, 6 + r.below(14), flavour);
    out += eol;
}

// Appends whole lines until the target is reached, so the text is at least target bytes and
// overshoots by part of a line; a target of 0 gives an empty string. The reserve leaves 256 spare
// bytes for that overshoot.
std::string fileText(Rng& r, size_t target, bool prose, int flavour, const char* eol) {
    std::string out;
    out.reserve(target + 256);
    while (out.size() < target)
        prose ? proseLine(r, out, flavour, eol) : codeLine(r, out, flavour, eol);
    return out;
}

// Binary mode writes CR LF and zero bytes unchanged. The file is closed even after a short write,
// and the result is true only when every byte was written and the close succeeded.
bool writeFile(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

int makeTree(const QStringList& args) {
    if (args.size() < 2)
        return 2;
    const std::string root = QDir(args.at(0)).absolutePath().toStdString();
    // A non-numeric or non-positive count writes no files.
    const int files = args.at(1).toInt();
    QElapsedTimer timer;
    timer.start();
    // A fixed seed makes the tree byte-identical between runs. The draws do not depend on FILES,
    // so a smaller tree is exactly the first files of a larger one.
    Rng r{20261213};
    const char* const extensions[] = {".c", ".h", ".cpp", ".hpp", ".py", ".md", ".txt", ".json"};
    const char* const hidden[] = {".cache", ".git", ".config"};
    qint64 bytes = 0;
    std::string dir;
    // Counts the files still to go in the current folder; starting at 0 forces a new folder for
    // the first file.
    int inDir = 0;
    for (int i = 0; i < files; ++i) {
        if (inDir == 0) {
            // A new folder of 20 to 180 files, three levels down.
            dir = root + "/" + "p" + std::to_string(r.below(12));
            // The path is root/p0..p11/<syllable><0..7>/, then one time in 25 a hidden folder and
            // otherwise src0..src29. A folder can be drawn again, in which case more files go into
            // it and mkpath succeeds on the existing folder.
            dir += "/" + std::string(kSyllables[r.below(int(std::size(kSyllables)))]) + std::to_string(r.below(8));
            dir += r.below(25) == 0 ? std::string("/") + hidden[r.below(3)] : "/src" + std::to_string(r.below(30));
            QDir().mkpath(QString::fromStdString(dir));
            // Gives 20 to 179 files.
            inDir = 20 + r.below(160);
        }
        --inDir;
        // Kinds 0 to 4 (0.5%) are binary, 5 to 14 (1%) have 8-bit comments, 15 to 59 (4.5%) have
        // UTF-8 prose, 60 to 74 (1.5%) have CR LF endings, and the rest are plain text with LF
        // endings.
        const int kind = r.below(1000);
        const char* ext = extensions[r.below(int(std::size(extensions)))];
        std::string name = dir + "/";
        identifier(r, name);
        // The index i keeps every name unique even when the folder and the identifier repeat.
        name += "_" + std::to_string(i) + ext;
        // Sizes spread from 300 bytes to 35 KB, one file in a thousand of 1 to 4 MB.
        size_t size = size_t(300.0 * std::exp(r.unit() * std::log(35000.0 / 300.0)));
        // This draw is separate from kind, so a large file can be of any kind, binary included;
        // the shift gives exactly 1, 2, 3 or 4 MiB.
        if (r.below(1000) == 0)
            size = size_t(1 + r.below(4)) << 20;
        std::string content;
        if (kind < 5) {
            content.resize(size);
            // About one byte in six is 0 and the rest are uniform over 0..255.
            for (char& c : content)
                c = char(r.below(6) == 0 ? 0 : r.below(256));
        } else {
            // ext[0] is the dot, so only .md and .txt files get prose; .json and the code
            // extensions get code lines.
            const bool prose = ext[1] == 'm' || ext[1] == 't';
            const int flavour = kind < 15 ? 1 : kind < 60 ? 2 : 0;
            // Only kinds 60 to 74 use CR LF, and those all have flavour 0.
            content = fileText(r, size, prose, flavour, kind >= 60 && kind < 75 ? "\r\n" : "\n");
        }
        // The first write that fails stops the run with exit code 1 and no report; files already
        // written stay on disk.
        if (!writeFile(name, content)) {
            std::fprintf(stderr, "findinfiles-tree: cannot write %s\n", name.c_str());
            return 1;
        }
        bytes += qint64(content.size());
    }
    bench::report(QStringLiteral("findinfiles-tree"), timer.nsecsElapsed() / 1e9,
                  QStringLiteral("files=%1 bytes=%2").arg(files).arg(bytes));
    return 0;
}

} // namespace

// Registered as a core task, so it runs without a QApplication.
CM_BENCH_CORE_TASK("findinfiles-tree", "DIR FILES", makeTree);
