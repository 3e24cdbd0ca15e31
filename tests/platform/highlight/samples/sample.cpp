#include <vector>
#define SQUARE(x) \
    ((x) * (x))
/* A multi-line
   comment */
template <typename T>
int count(const std::vector<T>& v) {  // size as int
    auto s = R"(raw "text")";
    char c = '\n';
    uint32_t n = 0x1Fu + 1.5e-3;
    return static_cast<int>(v.size());
}
