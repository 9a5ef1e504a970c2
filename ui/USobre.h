#pragma once

// The about window: the program's name, its looping clip and where to find the project.

#include <QDialog>

#include <memory>

namespace Ui {
class TFrmSobre;
}
namespace platform {
class Animation;
class SpeedButton;
} // namespace platform

class TFrmSobre : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSobre(QWidget* parent = nullptr);
    ~TFrmSobre() override;

    platform::Animation* Animate() const;
    platform::SpeedButton* BitSobre() const;

    void FormShow();
    void BitSobreClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFrmSobre> ui;
};
