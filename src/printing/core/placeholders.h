#pragma once
// The header and footer placeholders, expanded in one left-to-right pass:
// names compare without case, and text that a replacement brings in (a
// title holding "$DATE$") is never expanded again.
#include <QString>

namespace cm {

struct PlaceholderValues {
    int pageNumber = 1;
    int pageCount = 1;
    QString time;
    QString date;
    QString title;
};

QString expandPlaceholders(const QString& text, const PlaceholderValues& values);

} // namespace cm
