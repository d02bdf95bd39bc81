#pragma once
// Configurations and file helpers shared by the file-layer tests.
#include "config/configuration.h"
#include "testhelpers.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <sys/resource.h>

namespace fixture {

// The factory device password, what "Yeni" gives, and whole files read and written (tests/testhelpers.h).
using testhelpers::kPassword;
using testhelpers::readFile;
using testhelpers::writeFile;
using testhelpers::yeni;

// Every setting and cell holds a value that differs from both Yeni's and the file reader's defaults, and
// that the file carries exactly (texts without blanks at their ends, reals of at most 15 digits).
zn::Configuration full();
// What the file reader takes for every key that is missing or empty, written out value by value.
zn::Configuration readerDefaults();

// Yeni, then "Aç" of the file at path; the error text goes to *error.
zn::Configuration openAfterYeni(const QString& path, QString* error = nullptr);

// "setting cxcihazisim: 'a' != 'b'" for the first value that differs, or an empty text.
QString firstDifference(const zn::Configuration& actual, const zn::Configuration& expected);

int keyLineCount(const QByteArray& file);

// Runs op in a child process and gives back the text it returns. A child that is still busy after the
// given seconds is ended and gives "hung"; one ended by a signal gives "killed by signal N". The child's
// address space is capped (except under AddressSanitizer), so one that reads without end stops soon.
QString inChild(const std::function<QString()>& op, int seconds = 15);

// While it lives, no file this process writes can grow past the given size: writes beyond it fail with
// EFBIG, for root as for anyone else, which makes a save fail after its target was opened.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

} // namespace fixture
