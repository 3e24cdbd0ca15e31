#pragma once
// "Favorite Files": the favourites list with add, remove and open.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace cm {

class Favorites;
class FeatureHost;

class FavoriteForm : public QDialog {
    Q_OBJECT
public:
    // Works on favorites (its list and file) directly.
    FavoriteForm(Favorites& favorites, FeatureHost& host, QWidget* parent = nullptr);

    QListWidget* FList;
    QLabel* Sel;
    QPushButton* OpenBtn;
    QPushButton* AddBtn;
    QPushButton* AddDirBtn;
    QPushButton* ActiveBtn;
    QPushButton* AllBtn;
    QPushButton* RemoveBtn;
    QPushButton* CloseBtn;

    void addEntry(const QString& path, bool folder);
    void removeSelected();

private:
    void FListClick();
    void FListDblClick();
    void reload();

    Favorites& m_favorites;
    FeatureHost& m_host;
};

} // namespace cm
