#pragma once
// Font programs cut down to the glyphs a document uses, for embedding in a
// PDF. Glyph ids stay as they are: unused glyphs become empty, so the text
// needs no renumbering. Every read is bounds-checked; a font that does not
// parse gives an empty result.
#include <QByteArray>

#include <functional>
#include <map>
#include <set>

namespace cm {

// A font table by its tag ("glyf", "CFF "); empty when the font has none.
using FontTableReader = std::function<QByteArray(const char* tag)>;

// A font file (sfnt) of the tables, by tag.
QByteArray fontFile(const std::map<QByteArray, QByteArray>& tables);

// A TrueType file of the font's outline tables keeping the outlines of
// glyphs (and of the parts their composites are made of).
QByteArray subsetTrueType(const FontTableReader& tables, const std::set<quint32>& glyphs);

// A CFF table keeping the charstrings of glyphs (and glyph 0).
QByteArray subsetCff(const QByteArray& cff, const std::set<quint32>& glyphs);

// Facts a PDF font descriptor needs, from "head", "post" and "name".
struct FontFacts {
    int unitsPerEm = 1000;
    double bbox[4] = {0, 0, 0, 0}; // font units
    double italicAngle = 0;
    bool fixedPitch = false;
    QByteArray postScriptName; // empty when "name" has none
};
FontFacts fontFacts(const FontTableReader& tables);

} // namespace cm
