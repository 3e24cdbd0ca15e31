#pragma once
// The "File List" panel: the mask box FilterCombo over the tree FileList of
// folders and files, listed on expansion, watched by the model and kept up
// to date; a double-click or Enter on a file opens it.
#include "utilities/core/file_list_settings.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QFileSystemModel;
class QModelIndex;
class QTreeView;

namespace cm {

class FileListProxy;

class FileListPanel : public QWidget {
    Q_OBJECT
public:
    explicit FileListPanel(QWidget* parent = nullptr);

    // Called with a file's path on double-click or Enter.
    void setOpenFile(std::function<void(const QString&)> open) { m_open = std::move(open); }

    void applySettings(const FileListSettings& settings);
    FileListSettings settings() const;

    // The selected item's path; empty for none.
    QString path() const;
    // Selects the folder (or the nearest existing one above it).
    void setPath(const QString& path);
    // Rename in place; refused (false) when the name is taken or invalid.
    bool rename(const QString& path, const QString& newName);

    QTreeView* tree() const { return m_tree; }
    QComboBox* filterCombo() const { return m_filter; }
    FileListProxy* proxy() const { return m_proxy; }
    QFileSystemModel* fileSystem() const { return m_model; }

    // Lists everything again with a fresh model, keeping the expanded
    // folders and the selection: after a mount or unmount, which the
    // folder watches do not see.
    void relistAll();

private:
    void filterChanged(const QString& text);
    void activate(const QModelIndex& index);
    void attachModel();
    void checkMounts();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A watched folder changing must not move what the user looks at: the
    // top row and the current item stay where they were across updates.
    void keepViewAcrossUpdates();
    void rememberView();
    void captureTop();
    void restoreView();
    void applyRememberedView();
    QString pathOf(const QModelIndex& proxyIndex) const;
    QModelIndex indexOf(const QString& path) const;

    QComboBox* m_filter;
    QTreeView* m_tree;
    QFileSystemModel* m_model;
    FileListProxy* m_proxy;
    QStringList m_mounts;
    FileListSettings m_settings;
    std::function<void(const QString&)> m_open;
    QString m_currentPath;
    QString m_topPath;
    int m_topOffset = 0;
    int m_updating = 0;
    bool m_restoring = false;
    bool m_restorePending = false;
};

} // namespace cm
