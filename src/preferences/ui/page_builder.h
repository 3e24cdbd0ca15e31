/*
 * Declares the builder the page functions share: each bind call makes one control, loads it from a
 * pointed-to value and queues a store step into the caller's StoreSteps. The steps run later, in
 * the order the controls were created, when the owner walks the list.
 */
#pragma once
// Builds a page of labelled controls, each loaded from a value now and
// written back to it when the dialog's OK collects the pages.
#include "platform/editor/editor_options.h"
#include "preferences/ui/pref_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QString>

#include <functional>
#include <vector>

namespace cm {

using StoreSteps = std::vector<std::function<void()>>;

// Holds the page, its form layout and a reference to the shared step list; it owns none of them,
// so it can be dropped once the page is built.
class PageBuilder {
public:
    PageBuilder(QWidget* page, StoreSteps& stores);

    QCheckBox* check(const char* name, const QString& caption, bool* value);
    QCheckBox* option(const char* name, const QString& caption, EditorOptionSet* set, EditorOption option);
    DigitSpinBox* number(const char* name, const QString& caption, int* value, int min, int max);
    QComboBox* list(const char* name, const QString& caption, const QStringList& items, int* index);
    template <typename E>
    QComboBox* enumList(const char* name, const QString& caption, const QStringList& items, E* value) {
        auto* box = makeList(name, caption, items);
        box->setCurrentIndex(int(*value));
        m_stores.push_back([box, value] { *value = E(box->currentIndex()); });
        return box;
    }
    ColorButton* color(const char* name, const QString& caption, BgrColor* value);
    QPushButton* font(const char* name, const QString& caption, FontSpec* value);
    void row(const QString& caption, QWidget* field);
    void note(const QString& text);
    QFormLayout* layout() const { return m_layout; }
    QWidget* page() const { return m_page; }
    StoreSteps& stores() { return m_stores; }

private:
    QComboBox* makeList(const char* name, const QString& caption, const QStringList& items);
    QWidget* m_page;
    QFormLayout* m_layout;
    StoreSteps& m_stores;
};

} // namespace cm
