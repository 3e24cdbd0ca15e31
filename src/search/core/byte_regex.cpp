/*
 * Compiles a pattern twice with PCRE2's 8-bit UTF mode, once plain and once anchored,
 * JIT-compiling each where possible, and keeps both in a Code block owned by the ByteRegex.
 * forEachMatch walks the matches over a byte buffer, using match data, a JIT stack and a match
 * context held per thread in a thread_local holder that grows to the pattern's group count on
 * demand. The Match passed to the callback reads that shared ovector directly, so its values hold
 * only during the callback that received it.
 */
#include "search/core/byte_regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace cm {

struct ByteRegex::Code {
    pcre2_code* code = nullptr;
    // The same pattern anchored when compiled: the retry after an empty
    // match runs it through the JIT (anchoring at match time would not).
    pcre2_code* anchored = nullptr;
    // Capture groups plus one for the whole match; sizing the match data to this keeps pcre2_match
    // from returning 0.
    uint32_t pairs = 1;
};

namespace {

// Match data is per thread: one pattern is matched by several searchers.
// The JIT's stack may grow to 1 MB (its default of 32 KB ends deep
// backtracking early, which would silently lose matches).
struct ThreadMatchData {
    pcre2_match_data* data = nullptr;
    uint32_t pairs = 0;
    // Starts at 32 KB and may grow to 1 MB; when creation fails it is null and the context keeps
    // PCRE2's default JIT stack.
    pcre2_jit_stack* stack = pcre2_jit_stack_create(32 * 1024, 1024 * 1024, nullptr);
    // Built after stack because members initialize in declaration order, so the lambda sees stack
    // already set.
    pcre2_match_context* context = [this] {
        pcre2_match_context* c = pcre2_match_context_create(nullptr);
        if (c && stack)
            pcre2_jit_stack_assign(c, nullptr, stack);
        return c;
    }();
    ~ThreadMatchData() {
        pcre2_match_data_free(data);
        pcre2_match_context_free(context);
        pcre2_jit_stack_free(stack);
    }
    // Only grows: a pattern with fewer pairs reuses larger data (3 pairs, then 1, keeps the 3-pair
    // block).
    pcre2_match_data* get(uint32_t want) {
        if (pairs < want) {
            pcre2_match_data_free(data);
            data = pcre2_match_data_create(want, nullptr);
            pairs = want;
        }
        return data;
    }
};

// Skips continuation bytes (10xxxxxx): with C3 A9 at 0 and 1, pos 0 gives 2. At pos == size it
// returns size + 1, which forEachMatch takes as the end.
qint64 nextChar(const char* s, qint64 size, qint64 pos) {
    ++pos;
    while (pos < size && (static_cast<unsigned char>(s[pos]) & 0xC0) == 0x80)
        ++pos;
    return pos;
}

} // namespace

// On a compile failure m_code stays null, so isValid is false and m_error holds PCRE2's message.
ByteRegex::ByteRegex(const QString& pattern, bool caseless) {
    const QByteArray utf8 = pattern.toUtf8();
    int error = 0;
    PCRE2_SIZE offset = 0;
    uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    if (caseless)
        options |= PCRE2_CASELESS;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(utf8.constData()), size_t(utf8.size()), options,
                                     &error, &offset, nullptr);
    if (!code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, sizeof message);
        m_error = QString::fromUtf8(reinterpret_cast<const char*>(message));
        return;
    }
    m_code = new Code;
    m_code->code = code;
    // A failed JIT compile is not checked: pcre2_match then runs the interpreter on the same code.
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    // If the anchored compile fails it stays null, and run anchors at match time instead.
    m_code->anchored = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(utf8.constData()), size_t(utf8.size()),
                                     options | PCRE2_ANCHORED, &error, &offset, nullptr);
    if (m_code->anchored)
        pcre2_jit_compile(m_code->anchored, PCRE2_JIT_COMPLETE);
    uint32_t groups = 0;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &groups);
    m_code->pairs = groups + 1;
}

ByteRegex::~ByteRegex() {
    if (m_code) {
        pcre2_code_free(m_code->code);
        pcre2_code_free(m_code->anchored);
        delete m_code;
    }
}

// A group past the reported count, or an unset pair, gives -1.
qint64 ByteRegex::Match::start(int g) const {
    if (g >= m_groups || m_ovector[2 * g] == PCRE2_UNSET)
        return -1;
    return qint64(m_ovector[2 * g]);
}

qint64 ByteRegex::Match::end(int g) const {
    if (g >= m_groups || m_ovector[2 * g] == PCRE2_UNSET)
        return -1;
    return qint64(m_ovector[2 * g + 1]);
}

void ByteRegex::forEachMatch(const char* subject, qint64 size, const std::function<bool(const Match&)>& f) const {
    if (!m_code)
        return;
    // One holder per thread, shared by every ByteRegex matched on that thread.
    thread_local ThreadMatchData local;
    pcre2_match_data* data = local.get(m_code->pairs);
    pcre2_match_context* context = local.context;
    const auto* s = reinterpret_cast<PCRE2_SPTR>(subject);
    // pcre2_match takes the JIT code when there is some.
    auto run = [&](qint64 offset, bool nonEmptyHere) {
        if (nonEmptyHere && m_code->anchored)
            return pcre2_match(m_code->anchored, s, size_t(size), size_t(offset), PCRE2_NOTEMPTY_ATSTART, data,
                               context);
        if (nonEmptyHere)
            return pcre2_match(m_code->code, s, size_t(size), size_t(offset), PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED,
                               data, context);
        return pcre2_match(m_code->code, s, size_t(size), size_t(offset), 0, data, context);
    };
    Match match;
    match.m_ovector = pcre2_get_ovector_pointer(data);
    qint64 offset = 0;
    bool previousEmpty = false;
    // Uses <= so an empty match at the very end can still be found.
    while (offset <= size) {
        int rc;
        // Example "a*" on "ba": empty at 0; the non-empty retry at 0 fails on 'b', so the search
        // moves to 1 and finds [1,2); then empty at 2, whose retry and step past 2 end the loop.
        if (previousEmpty) {
            rc = run(offset, true);
            if (rc == PCRE2_ERROR_NOMATCH) {
                offset = nextChar(subject, size, offset);
                if (offset > size)
                    return;
                rc = run(offset, false);
            }
        } else {
            rc = run(offset, false);
        }
        // No match or any PCRE2 error ends the walk without a report.
        if (rc < 0)
            return;
        // rc 0: more groups than pairs (never here: the data holds them all).
        match.m_groups = rc == 0 ? int(m_code->pairs) : rc;
        if (!f(match))
            return;
        // The next try starts at this match's end; an empty match moves on only through the retry
        // above.
        const qint64 start = match.start(), end = match.end();
        previousEmpty = start == end;
        offset = end;
    }
}

} // namespace cm
