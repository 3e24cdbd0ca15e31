/*
 * Supplies four built-in colour schemes keyed by role rather than by language attribute. Each look
 * function maps a Role to a Look made of foreground, background and font-style bits.
 * presetAttribute picks the function by preset number and writes those three values through its
 * out-pointers. Preset numbers follow the order of highlighterPresetNames, so entry 2 in that list
 * is the scheme lookTwilight produces.
 */
#include "platform/highlight/text_attribute.h"

namespace cm {

namespace {

// One role's look: colours in the 0x00BBGGRR form and a set of FontStyle bits.
struct Look {
    Color fg, bg;
    int style;
};

// Short aliases keep the tables below on one line each; N means no colour of its own.
constexpr Color N = kColorNone;
constexpr int B = StyleBold, I = StyleItalic;

// Colours are 0x00BBGGRR.
Look lookDefault(Role r) {
    // Every background here is N, so the editor's own paper shows through. Roles without a case,
    // such as Space, Identifier, Symbol and Text, get no colour and no style.
    switch (r) {
    case Role::Comment:
        return {0x008000, N, I};
    case Role::Documentation:
        return {0x808080, N, I};
    case Role::Keyword:
        return {0x800000, N, B};
    case Role::Keyword2:
        return {0x808000, N, 0};
    case Role::Number:
        return {0xFF0000, N, 0};
    case Role::String:
        return {0x000080, N, 0};
    case Role::Char:
        return {0x000080, N, 0};
    case Role::Regex:
        return {0x008080, N, 0};
    case Role::Preprocessor:
        return {0x008080, N, 0};
    case Role::Directive:
        return {0x808000, N, B};
    case Role::Variable:
        return {0x800080, N, 0};
    case Role::Label:
        return {0x000080, N, B};
    case Role::Tag:
        return {0x800000, N, B};
    case Role::TagAttribute:
        return {0x0000FF, N, 0};
    case Role::Value:
        return {0xFF0000, N, 0};
    case Role::Entity:
        return {0x008080, N, 0};
    case Role::Section:
        return {0x800000, N, B};
    case Role::Key:
        return {0x800080, N, 0};
    default:
        return {N, N, 0};
    }
}

// Light text on navy, as in the classic text-mode environments.
Look lookClassic(Role r) {
    // Every role, including Space through the default case, gets this background, so the page
    // colour switches along with the text.
    const Color bg = 0x800000;
    switch (r) {
    case Role::Comment:
    case Role::Documentation:
        return {0xC0C0C0, bg, I};
    case Role::Keyword:
    case Role::Tag:
    case Role::Section:
        return {0xFFFFFF, bg, B};
    case Role::Keyword2:
    case Role::Directive:
        return {0xFFFFFF, bg, 0};
    case Role::Number:
        return {0x00FF00, bg, 0};
    case Role::String:
    case Role::Char:
    case Role::Value:
    case Role::Regex:
        return {0xFFFF00, bg, 0};
    case Role::Preprocessor:
        return {0x00FF00, bg, 0};
    default:
        return {0x00FFFF, bg, 0};
    }
}

// Soft colours on a dark grey.
Look lookTwilight(Role r) {
    // As in Classic, one shared background covers every role, so the whole editor page takes it
    // through the Space attribute.
    const Color bg = 0x1E1E1E;
    switch (r) {
    case Role::Comment:
    case Role::Documentation:
        return {0x55996A, bg, I};
    case Role::Keyword:
    case Role::Tag:
    case Role::Section:
        return {0xD69C56, bg, B};
    case Role::Keyword2:
    case Role::Directive:
        return {0xB0C94E, bg, 0};
    case Role::Number:
        return {0xA8CEB5, bg, 0};
    case Role::String:
    case Role::Char:
    case Role::Value:
        return {0x7891CE, bg, 0};
    case Role::Regex:
    case Role::Entity:
        return {0x7CB7D7, bg, 0};
    case Role::Preprocessor:
        return {0xC586C5, bg, 0};
    case Role::Variable:
    case Role::Key:
    case Role::TagAttribute:
        return {0xFEDC9C, bg, 0};
    case Role::Label:
        return {0xAADCDC, bg, B};
    default:
        return {0xD4D4D4, bg, 0};
    }
}

// Black and white: styles alone tell tokens apart.
Look lookMonochrome(Role r) {
    // All roles share the same two colours; only the font bits differ. Label is the one case that
    // combines two bits, bold and underline.
    switch (r) {
    case Role::Comment:
    case Role::Documentation:
        return {0x000000, 0xFFFFFF, I};
    case Role::Keyword:
    case Role::Tag:
    case Role::Section:
    case Role::Directive:
    case Role::Preprocessor:
        return {0x000000, 0xFFFFFF, B};
    case Role::Label:
        return {0x000000, 0xFFFFFF, B | StyleUnderline};
    default:
        return {0x000000, 0xFFFFFF, 0};
    }
}

} // namespace

QStringList highlighterPresetNames() {
    // The order must match the preset numbers in presetAttribute: index 0 is Default and index 3
    // is Monochrome.
    return {QStringLiteral("Default"), QStringLiteral("Classic"), QStringLiteral("Twilight"),
            QStringLiteral("Monochrome")};
}

bool presetAttribute(int preset, Role role, Color* fg, Color* bg, int* style) {
    // l is only read after a case has assigned it; the default case returns first.
    Look l;
    switch (preset) {
    case 0:
        l = lookDefault(role);
        break;
    case 1:
        l = lookClassic(role);
        break;
    case 2:
        l = lookTwilight(role);
        break;
    case 3:
        l = lookMonochrome(role);
        break;
    default:
        // On an unknown preset the out-pointers are left untouched.
        return false;
    }
    *fg = l.fg;
    *bg = l.bg;
    *style = l.style;
    // All three pointers must be non-null; they are written without checks.
    return true;
}

} // namespace cm
