#pragma once

// The C library's locale for a test: a conversion that follows it (strtod, printf) reads and writes
// a comma under pt_BR. A machine without the locale gets it built with localedef into a temporary
// folder that LOCPATH names, for this process alone.

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <clocale>
#include <cstdlib>
#include <string>

namespace localetest {

// Sets the whole C locale to `name` (en_US.UTF-8 or pt_BR.UTF-8); false where it cannot be had.
inline bool useCLocale(const std::string& name)
{
    if (std::setlocale(LC_ALL, name.c_str()))
        return true;
#if defined(__linux__)
    // The C library remembers a locale it failed to find under a folder: every locale the tests
    // use is built before LOCPATH first names the folder.
    static QTemporaryDir folder;
    static bool built = false;
    if (!built && folder.isValid()) {
        built = true;
        // Through the shell, not QProcess: under qemu-aarch64 (the ARM64 tests) QProcess cannot
        // start a program of the host, and the host's localedef writes files the emulated C
        // library reads.
        for (const char* each : { "en_US", "pt_BR" }) {
            const QString target
                = QDir(folder.path()).filePath(QString::fromLatin1(each) + QStringLiteral(".UTF-8"));
            const std::string command = std::string("localedef -i ") + each + " -f UTF-8 '"
                + target.toStdString() + "' >/dev/null 2>&1";
            [[maybe_unused]] const int status = std::system(command.c_str());
        }
        qputenv("LOCPATH", folder.path().toLocal8Bit());
    }
    return std::setlocale(LC_ALL, name.c_str()) != nullptr;
#elif defined(_WIN32)
    // The Windows C library names its locales by language and country, with a code page.
    const std::string windows = name.rfind("pt_BR", 0) == 0 ? "Portuguese_Brazil.1252"
        : name.rfind("en_US", 0) == 0                       ? "English_United States.1252"
                                                            : std::string();
    return !windows.empty() && std::setlocale(LC_ALL, windows.c_str()) != nullptr;
#else
    return false;
#endif
}

// The C locale under `name` while it lives, the one before it again after.
class CLocale {
public:
    explicit CLocale(const std::string& name)
        : before_(std::setlocale(LC_ALL, nullptr))
        , ok_(useCLocale(name))
    {
    }
    ~CLocale() { std::setlocale(LC_ALL, before_.c_str()); }
    CLocale(const CLocale&) = delete;
    CLocale& operator=(const CLocale&) = delete;
    bool ok() const { return ok_; }

private:
    std::string before_;
    bool ok_;
};

} // namespace localetest
