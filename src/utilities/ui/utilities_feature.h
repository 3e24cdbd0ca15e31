#pragma once
// The ASCII chart (Advanced menu) and the File List panel.
#include "platform/shell/feature_module.h"

#include <QPointer>

namespace cm {

class AsciiChartWindow;
class FileListPanel;

class UtilitiesFeature : public FeatureModule {
    Q_OBJECT
public:
    void install(FeatureHost& host) override;
    void shutdown() override;

    FileListPanel* fileList() const;

private:
    void showChart();

    FeatureHost* m_host = nullptr;
    QPointer<AsciiChartWindow> m_chart;
    QPointer<FileListPanel> m_fileList;
    bool m_fileListPlaced = false; // at the first document's folder, once
};

} // namespace cm
