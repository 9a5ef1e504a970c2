#pragma once

#include <QDialog>

class TFrmAbrir : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAbrir(QWidget* parent = nullptr);
};
