#pragma once
// Favourite files and folders: the Favorites panel with its pop-up and the
// "Favorite Files" dialog.
#include "platform/shell/feature_module.h"

#include <memory>

class QListWidget;

namespace cm {

class Favorites;
class FeatureHost;

class FavoritesFeature : public FeatureModule {
    Q_OBJECT
public:
    FavoritesFeature();
    ~FavoritesFeature() override;
    void install(FeatureHost& host) override;

    Favorites& favorites() { return *m_favorites; }
    QListWidget* favoritesList() const { return m_list; }
    void addEntry(const QString& path, bool folder);
    void deleteSelected();
    // Double-click or Enter: folders are refused.
    void openSelected(bool refuseFolders);

private:
    void refreshList();
    QString selectedEntry() const;

    FeatureHost* m_host = nullptr;
    std::unique_ptr<Favorites> m_favorites;
    QListWidget* m_list = nullptr;
};

} // namespace cm
