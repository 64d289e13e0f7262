#include "ReleaseFiles.h"

QStringList ReleaseFileNames()
{
    return {QStringLiteral("quillora"), QStringLiteral("quillora-cipher")};
}
