// Every command run with the huge grid (10 × 10 cells of 1 MiB) in a process whose address
// space is limited to what it maps plus a little room: at each room the command either runs or
// says "Memória insuficiente: o comando foi interrompido." and leaves everything as it was,
// and in every run the program goes on with its slots. The limit is set in a child process
// (tests/ui/memorylimit_driver.cpp), which also does the checking; this test runs it.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELQUOR_MEMORYLIMIT_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(VELQUOR_MEMORYLIMIT_SANITIZED)
#define VELQUOR_MEMORYLIMIT_SANITIZED 1
#endif

class TestMemoryLimit : public QObject {
    Q_OBJECT
private slots:
    void commandUnderTheLimit_data();
    void commandUnderTheLimit();
};

void TestMemoryLimit::commandUnderTheLimit_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("room"); // MiB beyond what the process maps
    const char* commands[] = { "DetMat", "DetMat-triangular", "paste", "fill", "F3", "F4", "Conferir",
        "experiment", "save", "load", "undo", "redo" };
    // From nothing to more than a copy of the grid: each room runs out at another allocation.
    const int rooms[] = { 0, 24, 96, 160, 320 };
    for (const char* command : commands)
        for (const int room : rooms)
            QTest::addRow("%s, %d MiB", command, room) << QString::fromLatin1(command) << room;
}

void TestMemoryLimit::commandUnderTheLimit()
{
#ifdef VELQUOR_MEMORYLIMIT_SANITIZED
    QSKIP("AddressSanitizer reserves more address space than any limit leaves");
#endif
    QFETCH(QString, command);
    QFETCH(int, room);
    QProcess driver;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    driver.setProcessEnvironment(environment);
    driver.start(QStringLiteral(VELQUOR_MEMORYLIMIT_DRIVER), { command, QString::number(room) });
    QVERIFY(driver.waitForStarted());
    QVERIFY(driver.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(driver.readAllStandardOutput() + driver.readAllStandardError());
    QVERIFY2(driver.exitStatus() == QProcess::NormalExit, qPrintable(QStringLiteral("crashed:\n") + output));
    QVERIFY2(driver.exitCode() == 0, qPrintable(output));
    qInfo().noquote() << output.trimmed();
}

QTEST_GUILESS_MAIN(TestMemoryLimit)
#include "tst_memorylimit.moc"
