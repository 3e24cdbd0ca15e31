// Every language's tokenizer on any bytes: lines of random bytes, the state
// carried from line to line; tokens stay inside their line, in order.
#include "exact_copy.h"
#include "platform/highlight/highlighter_registry.h"
#include "platform/highlight/syntax.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    for (cm::HighlighterModel* model : cm::highlighters().models()) {
        const std::shared_ptr<const cm::Syntax> syntax = model->syntax();
        if (!syntax)
            continue;
        int state = 0;
        size_t at = 0;
        while (at <= size) {
            const void* end = std::memchr(text + at, '\n', size - at);
            const size_t length = end ? size_t(static_cast<const char*>(end) - (text + at)) : size - at;
            cm::TokenList tokens;
            // Each line alone in a buffer of its length: nothing after it to lean on.
            const cm::fuzz::ExactCopy line(text + at, length);
            state = syntax->tokenizeLine(line.data(), int(length), state, tokens);
            int next = 0;
            for (const cm::Token& t : tokens.tokens()) {
                if (t.start < next || t.length <= 0 || t.start + t.length > int(length))
                    __builtin_trap();
                next = t.start + t.length;
            }
            at += length + 1;
        }
    }
    return 0;
}
