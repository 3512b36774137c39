#pragma once

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QDir;

// The shader presets a player can choose: the built-in ones and those found in the user's shaders folder, each under
// the name the list shows. The folder is scanned on the global thread pool, which shares the user's presets with the
// owner's thread under userShadersMutex; everything else runs on the owner's thread.
class ShaderLibrary : public QObject
{
    Q_OBJECT

public:
    static const QString StockShaderName;
    // Deep enough for any sensible collection of presets; a folder tree deeper than this is not searched further.
    static constexpr int MaxShaderFolderDepth = 8;
    static constexpr int MaxShaderNameLength = 20;

    explicit ShaderLibrary(QObject* parent = nullptr);
    ~ShaderLibrary() override;

    // The built-in names, then the user's, each in name order.
    QStringList getNames() const;
    QStringList getBuiltInNames() const { return builtInShaders.keys(); }
    // A user's preset under a built-in name wins. Empty when no preset has the name.
    QString getPath(const QString& name) const;
    // Empty when no preset has the path.
    QString getName(const QString& path) const;
    bool isOffered(const QString& path) const;
    QStringList findShaderFiles(const QDir& folder);

signals:
    // On the owner's thread, once a scan has brought the user's presets in line with the folder.
    void onScanFinished();

public slots:
    void refreshShaders();

private:
    void updateShaderCollection();
    void loadAdditionalShaders();
    QStringList findShaderFiles(const QDir& folder, int depth);
    QStringList findDeletedShaders();
    // A user's preset wins over a built-in one.
    QString userFirst(const std::function<QString(const QMap<QString, QString>&)>& lookup) const;

    QMap<QString, QString> builtInShaders;
    QMap<QString, QString> userShaders;
    mutable QMutex userShadersMutex;
};
