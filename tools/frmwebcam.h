#pragma once
// The webcam screen: shows the camera's live picture, freezes a frame on request, saves it to a
// chosen file and hands it to the shooter editor's photo box. The camera runs only between
// "Accendi webcam" and whatever stops it; closing the screen in any way stops it.

#include "tools/uihandover.h"

#include <QDialog>
#include <QImage>
#include <functional>
#include <memory>

class CameraService;

namespace Ui {
class TfrmWebCam;
}

class TfrmWebCam : public QDialog {
    Q_OBJECT
public:
    // tag: "euro_01" from the shooter editor, whose photo box putIntoShooterPhoto fills. Without a
    // camera of the caller's, the screen uses the system's default camera.
    TfrmWebCam(QWidget* owner, const QString& tag, std::function<void(const QImage&)> putIntoShooterPhoto,
               CameraService* camera = nullptr);
    ~TfrmWebCam() override;

    void done(int result) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void btnAccendiClick();
    void stopCamera();
    void btnCatturaClick();
    void btnSalvaFotogrammaClick();
    void btnImportaFotoClick();
    void showLatestFrame();

    std::unique_ptr<Ui::TfrmWebCam> m_ui;
    std::function<void(const QImage&)> m_putIntoShooterPhoto;
    std::unique_ptr<CameraService> m_ownCamera;
    CameraService* m_camera;
    UiHandOver m_handOver;
};
