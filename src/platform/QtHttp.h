#pragma once

// The HTTP seam on Qt's network access: https only (plain http for the
// machine's own loopback addresses, which tests use), certificates always
// checked, a time limit per request.

#include "platform/Seams.h"

class QNetworkAccessManager;

namespace platform {

class QtHttp final : public Http {
public:
    QtHttp();
    ~QtHttp() override;
    void get(const QUrl& url, int timeoutSeconds, std::function<void(int status, const QByteArray& body)> received,
             std::function<void(const QString& error)> failed) override;

    // Whether an address may be fetched: https with a host, or http to a
    // loopback address.
    static bool Allowed(const QUrl& url);

private:
    QNetworkAccessManager* m_manager;
};

} // namespace platform
