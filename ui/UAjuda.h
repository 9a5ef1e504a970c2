#pragma once

// The help window: the program's own pages (compiled in), a contents list, back and forward,
// and a search over the page shown and all the others. Not modal; one for the run.

#include <QWidget>

#include <memory>

class QLineEdit;
class QLabel;
class QListWidget;
namespace Ui {
class TFrmAjuda;
}
namespace platform {
class PageBrowser;
class SpeedButton;
} // namespace platform

class TFrmAjuda : public QWidget {
    Q_OBJECT
public:
    explicit TFrmAjuda(QWidget* parent = nullptr);
    ~TFrmAjuda() override;

    platform::PageBrowser* TxtAjuda() const;
    platform::SpeedButton* BitVoltar() const;
    platform::SpeedButton* BitAvancar() const;
    QLineEdit* EdtBuscar() const;
    QListWidget* LstTopicos() const;
    QLabel* LblBusca() const;

    // The page (a name from helpPages()) at `anchor`, or at its top.
    void showPage(const QString& page, const QString& anchor = QString());
    QString currentPage() const;
    QString currentAnchor() const;

    // The names of the pages whose text holds every word of `words` (letter case and accents
    // aside), in the order of the contents list.
    QStringList pagesWith(const QString& words) const;

    void BitVoltarClick();
    void BitAvancarClick();
    void EdtBuscarReturn();
    void LstTopicosClick();

private:
    void pageShown();
    void listAllPages();

    std::unique_ptr<Ui::TFrmAjuda> ui;
    // Every page's plain text, folded for the search; read at the first search.
    mutable QStringList pageTexts_;
};
