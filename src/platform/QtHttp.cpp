/*
 * Fetches a URL asynchronously and answers through one of two callbacks. An address that passes
 * Allowed goes to the one network manager, whose reply then reports progress and completion; a
 * refused one never reaches the network. Both outcomes need a running event loop.
 */
#include "platform/QtHttp.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace platform {

namespace {

// Answers above this are no feed; reading stops there.
constexpr qint64 kLargestBody = 4 * 1024 * 1024;

bool isLoopback(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // A host name that is no literal IP address gives a null QHostAddress, so it is refused
    // without a DNS lookup.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

QtHttp::QtHttp() : m_manager(new QNetworkAccessManager) {}

QtHttp::~QtHttp()
{
    delete m_manager;
}

bool QtHttp::Allowed(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && isLoopback(url.host());
}

void QtHttp::get(const QUrl& url, int timeoutSeconds, std::function<void(int, const QByteArray&)> received,
                 std::function<void(const QString&)> failed)
{
    if (!Allowed(url)) {
        // Deferred so that failed never runs inside get; with m_manager as context, deleting the
        // manager drops the pending call.
        QTimer::singleShot(0, m_manager, [failed] { failed(QStringLiteral("The address is not allowed.")); });
        return;
    }
    QNetworkRequest request(url);
    // Qt takes milliseconds and restarts the count whenever bytes move; 0 sets no limit.
    request.setTransferTimeout(timeoutSeconds * 1000);
    // Never from https to anything less safe.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = m_manager->get(request);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 got, qint64) {
        if (got > kLargestBody)
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, received, failed] {
        // Deletion has to wait for the event loop, because the reply is still emitting finished
        // and is read below.
        reply->deleteLater();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // An HTTP error status still carries a body: the caller judges it.
        if (reply->error() != QNetworkReply::NoError && !status.isValid()) {
            failed(reply->errorString());
            return;
        }
        const QByteArray body = reply->read(kLargestBody);
        received(status.toInt(), body);
    });
}

} // namespace platform
