#pragma once

#include <QByteArray>
#include <QUrl>

#include <chrono>
#include <optional>

class QNetworkAccessManager;

// Fetches url like LimitedReply and waits for it in a local event loop, for
// at most timeout in all: a server that never answers or trickles its bytes
// is cut off at the deadline. Gives nothing on any failure.
std::optional<QByteArray> FetchWithin(QNetworkAccessManager &network, const QUrl &url, qint64 limit,
                                      std::chrono::milliseconds timeout);
