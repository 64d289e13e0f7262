// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#include "CurlTransfer.h"
#include "HttpModule.h"

#include <QObject>

// The module "quillora-http": transfers with libcurl.
class HttpPlugin : public QObject, public HttpModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID HttpModule_iid)
    Q_INTERFACES(HttpModule)

public:
    std::unique_ptr<HttpTransfer> get(const QUrl &url, const HttpLimits &limits, HttpEvents events) override
    {
        return std::make_unique<CurlTransfer>(url, limits, std::move(events));
    }
};

#include "HttpPlugin.moc"
