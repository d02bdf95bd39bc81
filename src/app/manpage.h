#pragma once
// Manual pages written by the programs themselves (PROGRAM --man, run by the build), so a page and the
// program's --help never differ. zn580ctl lays its page out from its own descriptions (src/ctl/manual.cpp);
// the window and zn580-sim turn the very text of their --help into roff with manPageFromHelp.
#include <QString>
#include <QStringList>

namespace zn {

// text as roff: a backslash doubled, a minus kept a minus, a line that would start a request protected.
QString roffText(const QString& text);

// The head of a page: the comment that says where it comes from and the .TH line, for section 1.
QString manPageHead(const QString& program, const QString& version);
// SEE ALSO: the other programs of the tool by their manual pages (program is left out).
QString manPageSeeAlso(const QString& program);

// The manual page of program, section 1, from the text of its --help, laid out as the programs lay it out:
// - the first line "kullanım: ..." or "Usage: ...", and the lines indented under it, are the synopsis;
// - a paragraph (lines up to a blank line) is text of the description, its lines joined;
// - a paragraph whose first line is a heading ("Seçenekler:", "Options:", ...; a known heading may carry
//   its text on the same line) starts a section: known headings become the page's sections (OPTIONS,
//   FILES, EXIT STATUS, EXAMPLES, ...), any other a subsection of the section it is in;
// - in a section, an indented line with a label, two or more spaces and a text is an entry (a tagged
//   paragraph), and lines indented deeper than it continue its text; other indented lines are text.
// what is the one line of NAME; version goes into the footer.
QString manPageFromHelp(const QString& program, const QString& what, const QString& version,
                        const QString& help);

} // namespace zn
