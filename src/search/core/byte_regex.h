#pragma once
// A regular expression matched on UTF-8 bytes with PCRE2's 8-bit API (JIT
// compiled; invalid UTF-8 is allowed and never matches a character), with
// the usual global iteration: after an empty match the next try must not be
// empty at the same place, else it starts one character on.
#include <QByteArray>
#include <QString>

#include <functional>

namespace cm {

class ByteRegex {
public:
    ByteRegex(const QString& pattern, bool caseless);
    ~ByteRegex();
    ByteRegex(const ByteRegex&) = delete;
    ByteRegex& operator=(const ByteRegex&) = delete;

    bool isValid() const { return m_code != nullptr; }
    QString errorText() const { return m_error; }

    // One match: group g spans [start(g), end(g)), or is unset (start < 0).
    class Match {
    public:
        qint64 start(int g = 0) const;
        qint64 end(int g = 0) const;

    private:
        friend class ByteRegex;
        const size_t* m_ovector = nullptr;
        int m_groups = 0;
    };
    // Calls f for every match in [0, size) in order until f returns false.
    void forEachMatch(const char* subject, qint64 size, const std::function<bool(const Match&)>& f) const;

private:
    struct Code;
    Code* m_code = nullptr;
    QString m_error;
};

} // namespace cm
