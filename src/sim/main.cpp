// zn580-sim: a simulated ZN580 on a pseudo-terminal, so the tool can be run and tested with no unit.
#include "app/eventloop.h"
#include "app/manpage.h"
#include "app/signalpipe.h"
#include "app/version.h"
#include "sim/ptyserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    // Called ahead of the application object, whose constructor sets up the event dispatcher; a
    // choice of event loop made afterwards would come too late.
    zn::usePlainEventLoop();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zn580-sim"));
    QCommandLineParser parser;
    // The fault syntax is part of the description, so it appears both in --help and in the manual
    // page made from the same text.
    parser.setApplicationDescription(
        QStringLiteral(
            "A simulated ZN580 on a pseudo-terminal. Prints the terminal's path on one line of "
            "standard output and serves it until SIGINT or SIGTERM, or until the line goes away.\n\n") +
        zn::sim::faultSpecHelp());
    parser.addHelpOption();
    const QCommandLineOption link(QStringLiteral("link"),
                                  QStringLiteral("Make a symbolic link PATH to the terminal."),
                                  QStringLiteral("PATH"));
    const QCommandLineOption verbose(QStringLiteral("verbose"),
                                     QStringLiteral("Print every command received to stderr."));
    const QCommandLineOption pace(QStringLiteral("pace"),
                                  QStringLiteral("Answer at the pace of a 38400-baud line."));
    const QCommandLineOption paceBytes(
        QStringLiteral("pace-bytes"),
        QStringLiteral("Answer at the pace of a 38400-baud line one byte at a time, as a UART with a small "
                       "FIFO hands them over (--pace sends each reply line whole once it is due)."));
    const QCommandLineOption fault(QStringLiteral("fault"), QStringLiteral("Inject a fault (see above)."),
                                   QStringLiteral("WHERE:KIND[:ARG]"));
    const QCommandLineOption gone(QStringLiteral("line-gone-after"),
                                  QStringLiteral("The line goes away when command K+1 arrives."),
                                  QStringLiteral("K"));
    const QCommandLineOption set(QStringLiteral("set"),
                                 QStringLiteral("Start with parameter N holding TEXT, as given (no character "
                                                "filter: \"822=ÿ\" puts byte 0xFF on the wire)."),
                                 QStringLiteral("N=TEXT"));
    const QCommandLineOption unnumbered(
        QStringLiteral("unnumbered"),
        QStringLiteral("Leave the reply's third field (the parameter number) empty, as a unit may."));
    // The manual page, from the text of --help (the build writes it).
    QCommandLineOption man(QStringLiteral("man"), QStringLiteral("Print the manual page."));
    // The manual page is built from helpText(), so hiding this option keeps it out of both.
    man.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({link, verbose, pace, paceBytes, fault, gone, set, unnumbered, man});
    // Handles --help and unknown options itself by ending the program, so the code below sees only
    // a command line that parsed.
    parser.process(app);
    // Answered before any unit or terminal is made, so printing the page has no side effects.
    if (parser.isSet(man)) {
        std::fputs(zn::manPageFromHelp(QStringLiteral("zn580-sim"),
                                       QStringLiteral("a simulated ZN580 on a pseudo-terminal"),
                                       zn::programVersion(), parser.helpText())
                       .toUtf8()
                       .constData(),
                   stdout);
        return 0;
    }

    zn::sim::SimUnit unit;
    unit.setNumberedReplies(!parser.isSet(unnumbered));
    // The byte-wise pace wins when both pace options are given.
    unit.setPacing(parser.isSet(paceBytes) ? zn::sim::Pacing::Bytes
                   : parser.isSet(pace)    ? zn::sim::Pacing::Lines
                                           : zn::sim::Pacing::Off);
    QString error;
    // Rules are added in command-line order, which matters because the first match wins. A bad
    // rule ends the program with 2, the status for wrong arguments; 1 stands for a terminal or
    // link that could not be made.
    for (const QString& spec : parser.values(fault)) {
        const auto rule = zn::sim::parseFaultSpec(spec, &error);
        if (!rule) {
            std::fprintf(stderr, "zn580-sim: %s\n", qPrintable(error));
            return 2;
        }
        unit.addFault(*rule);
    }
    if (parser.isSet(gone)) {
        bool ok = false;
        const int k = parser.value(gone).toInt(&ok);
        // Zero is allowed: the line then goes away on the first command.
        if (!ok || k < 0) {
            std::fprintf(stderr, "zn580-sim: --line-gone-after needs a count from 0\n");
            return 2;
        }
        unit.setLineGoneAfter(k);
    }

    for (const QString& spec : parser.values(set)) {
        const qsizetype eq = spec.indexOf(u'=');
        bool ok = false;
        // Both a missing "=" (-1) and an empty number (0) leave ok false and are refused below.
        // Only the first "=" separates, so "822=a=b" stores "a=b".
        const int n = eq > 0 ? spec.left(eq).toInt(&ok) : 0;
        if (!ok || !unit.hasParameter(n) || !unit.setValue(n, spec.mid(eq + 1))) {
            std::fprintf(stderr, "zn580-sim: --set needs N=TEXT with a parameter the unit has: %s\n",
                         qPrintable(spec));
            return 2;
        }
    }

    // The unit is fully set up by now, and being declared first it is destroyed after the server
    // that works with it.
    zn::sim::PtyServer server(unit);
    server.setVerbose(parser.isSet(verbose));
    if (!server.open(&error)) {
        std::fprintf(stderr, "zn580-sim: %s\n", qPrintable(error));
        return 1;
    }
    const QString linkPath = parser.value(link);
    if (!linkPath.isEmpty()) {
        // Only a symbolic link is removed. An ordinary file at that path stays, and symlink() then
        // fails because the name is taken.
        if (QFileInfo(linkPath).isSymLink()) QFile::remove(linkPath); // left by a sim that was killed
        if (::symlink(QFile::encodeName(server.slavePath()).constData(),
                      QFile::encodeName(linkPath).constData()) != 0) {
            std::fprintf(stderr, "zn580-sim: cannot make the link %s: %s\n", qPrintable(linkPath),
                         strerror(errno));
            return 1;
        }
    }
    // SIGINT and SIGTERM end the event loop, so the program cleans up on its own thread.
    zn::SignalPipe signalPipe;
    // Reported but not fatal: the simulator goes on to serve the terminal.
    if (!signalPipe.isWatching()) std::fprintf(stderr, "zn580-sim: cannot watch signals\n");
    QObject::connect(&signalPipe, &zn::SignalPipe::received, &app, &QCoreApplication::quit);
    // A lost line ends the event loop the same way as a signal, so both reach the link removal
    // after exec().
    QObject::connect(&server, &zn::sim::PtyServer::lineGone, &app, &QCoreApplication::quit);

    // Printed after the terminal is open and the link made, so a script that waits for this line
    // can use either at once.
    std::printf("%s\n", qPrintable(server.slavePath()));
    // Output to a pipe is normally held in a buffer, and exec() does not return while serving, so
    // without the flush a waiting reader would see no path.
    std::fflush(stdout);
    const int rc = app.exec();
    // The target is compared first because another simulator started with the same link path may
    // have replaced the link; that one must stay.
    if (!linkPath.isEmpty() && QFile::symLinkTarget(linkPath) == server.slavePath()) QFile::remove(linkPath);
    return rc;
}
