#pragma once

#include <QDialog>

class TFrmSalvar : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSalvar(QWidget* parent = nullptr);
};
