// SPDX-License-Identifier: MIT
#include "Seitenspeicher.h"
#include "Werkzeug.h"

#include <QFile>
#include <QGuiApplication>

#include <unistd.h>

#include <memory>

int main(int argc, char* argv[]) {
    // A fresh process takes its records' memory from the kernel: 2 MiB pages fault far less often.
    Grosse_Seiten_Nutzen();
    // Every argument as its bytes: a file name need not be UTF-8 text.
    QByteArrayList argumente;
    for (int i = 1; i < argc; ++i)
        argumente << QByteArray(argv[i]);
    // Only render needs Qt's GUI, for the palette's background colour. It gets no display and
    // none of the user's arguments (Qt would take -platform and the like from them), and no
    // desktop theme: the picture looks the same on every machine.
    std::unique_ptr<QGuiApplication> app;
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    if (Malt(argumente)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qunsetenv("QT_QPA_PLATFORMTHEME");
        // Qt's own diagnostics (a missing XDG_RUNTIME_DIR and the like) say nothing about a map;
        // the tool reports through its own streams.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        app = std::make_unique<QGuiApplication>(qtArgc, qtArgv);
    }
    // Unbuffered: each write goes to the descriptor at once, and a failed one leaves its errno.
    QFile ausgabe;
    QFile fehlerausgabe;
    if (!ausgabe.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        !fehlerausgabe.open(STDERR_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 1;
    QTextStream aus(&ausgabe);
    QTextStream fehler(&fehlerausgabe);
    return Werkzeug_Ausfuehren(argumente, aus, fehler);
}
