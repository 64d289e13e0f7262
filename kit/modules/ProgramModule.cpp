// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "ProgramModule.h"

#include "SystemCause.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

#include <cerrno>
#include <clocale>
#include <dlfcn.h>
#include <sys/stat.h>

namespace {

QString &Folder()
{
    static QString folder;
    return folder;
}

QString &StagedPrefix()
{
    static QString prefix;
    return prefix;
}

QString modulePath(const QString &file)
{
    const QDir folder(ProgramModuleFolder());
    if (!StagedPrefix().isEmpty())
        if (const QString staged = folder.filePath(StagedPrefix() + file); QFileInfo::exists(staged))
            return staged;
    return folder.filePath(file);
}

// The C library's words are in the process's locale; these are wanted in
// English, for the log.
class EnglishMessages
{
public:
    EnglishMessages()
        : m_english(::newlocale(LC_ALL_MASK, "C", locale_t(0)))
        , m_before(m_english ? ::uselocale(m_english) : locale_t(0))
    {
    }
    ~EnglishMessages()
    {
        if (m_english) {
            ::uselocale(m_before);
            ::freelocale(m_english);
        }
    }
    EnglishMessages(const EnglishMessages &) = delete;
    EnglishMessages &operator=(const EnglishMessages &) = delete;

private:
    locale_t m_english;
    locale_t m_before;
};

} // namespace

void SetProgramModuleFolder(const QString &folder)
{
    Folder() = folder;
}

void SetProgramModuleStagedPrefix(const QString &prefix)
{
    StagedPrefix() = prefix;
}

QString ProgramModuleFolder()
{
    return Folder().isEmpty() ? QCoreApplication::applicationDirPath() : Folder();
}

std::optional<Message> ModuleFileProblem(const QString &name, const QString &path, const char *iid)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        if (errno == ENOENT)
            return Message("the file %1 is missing").arg(name);
        return Message("%1 cannot be read: %2").arg(name).arg(SystemCause(errno));
    }
    // The loader reads what a module declares without loading it.
    const QJsonObject declared = QPluginLoader(path).metaData();
    if (declared.isEmpty())
        return Message("%1 is not a module file: it is damaged or of another kind").arg(name);
    if (declared.value(QStringLiteral("IID")).toString() != QLatin1String(iid))
        return Message("%1 is another module, not the one this version of the program needs").arg(name);
    return std::nullopt;
}

Message ModuleLoadProblem(const QString &name, const QString &path)
{
    // Loaded as Qt's loader does (lazily), only to hear why it fails.
    const EnglishMessages english;
    void *handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_LOCAL);
    const QString why = handle ? QStringLiteral("no root object") : QString::fromLocal8Bit(::dlerror());
    if (handle)
        ::dlclose(handle);
    return Message("%1 cannot be loaded (%2)").arg(name).arg(why);
}

Result<QObject *> LoadProgramModule(const QString &name, const char *iid)
{
    // A full path: the module is never looked for anywhere else.
    const QString file = name + QStringLiteral(".so");
    const QString path = modulePath(file);
    QPluginLoader loader(path);
    if (loader.isLoaded())
        if (QObject *root = loader.instance())
            return root;
    if (const std::optional<Message> problem = ModuleFileProblem(file, path, iid))
        return Failure(*problem);
    if (QObject *root = loader.instance())
        return root;
    return Failure(ModuleLoadProblem(file, path));
}
