#pragma once

// The pictures of services, components and enhancement projects: rows of
// t_picture277, each owned by one record through an owner word and the
// owner's id. Every write runs in one transaction guard with its values
// bound, and a failed write leaves the table as it was (the user is told).

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace PictureRecords {

// Whose pictures: the owner word each kind is stored under.
enum class Owner { Component, Enhancement, Service };
QString OwnerWord(Owner owner);   // "part", "enha", "serv"

// The name a new picture gets when its file gives none.
inline const QString kNoName = QStringLiteral("** no name, please change **");

// One listed picture; the note is read only when a picture is opened.
struct Picture {
    qint64 id = 0;
    QString name;
    QByteArray data;   // picture text
};

// The owner's pictures in the order they were added; empty for an id below
// 0 or when the query failed (logged; `read`, when given, is then false).
// Owner id 0 (no record shown) lists the pictures a file holds under 0.
std::vector<Picture> OwnerPictures(Owner owner, qint64 ownerId, bool* read = nullptr);

// The stored name and note of one of the owner's pictures; nothing when it
// is gone (also when its id now belongs to another record's picture).
struct NameAndNote {
    QString name;
    QString note;
};
std::optional<NameAndNote> FindNameAndNote(Owner owner, qint64 ownerId, qint64 id);

// Stores a new picture for an owner that has an id (1 or more) and answers
// its id; 0 when nothing was stored (the user has been told why).
qint64 AddPicRecord(Owner owner, qint64 ownerId, const QString& name, const QByteArray& picture);
// Rewrites a stored picture's name and picture text and, for components and
// enhancements, its note (no note: the stored one stays). Its owner never
// changes. False when nothing was written: a picture gone from that owner
// is reported for services only.
bool ImageUpdatePicRecord(Owner owner, qint64 ownerId, qint64 id, const QString& name, const QByteArray& picture,
                          const std::optional<QString>& note);
// Deletes one of the owner's pictures; false after the user was told why not.
bool ImagePicDelete(Owner owner, qint64 ownerId, qint64 id);

// A new picture's name from its file name: everything before the first ".";
// kNoName when the name has no ".".
QString PictureName(const QString& fileName);
// The list's size column: whole kilobytes and "k"; empty for no bytes.
QString SizeText(qint64 bytes);

} // namespace PictureRecords
