#include "tools/frmwebcam.h"

#include "ui_frmwebcam.h"

#include "common/textrules.h"
#include "kit/dialogs.h"
#include "kit/modal.h"
#include "kit/photos.h"
#include "kit/toolwindow.h"
#include "tools/cameraservice.h"

#include <QFileInfo>
#include <QImageWriter>

namespace {
constexpr QSize kPictureSize(366, 274);

// Writes the picture in the format the file's extension names; false, touching nothing, when the
// extension names no format the program can write.
bool writePicture(const QImage& picture, const QString& path) {
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (format == "jpg" || format == "jpeg")
        return WriteJpegFile(picture, path);
    if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format))
        return false;
    return !picture.isNull() && QImageWriter(path, format).write(picture);
}

QImage placeholder(const QString& resource) {
    return SvgImage(resource, kPictureSize);
}
} // namespace

TfrmWebCam::TfrmWebCam(QWidget* owner, const QString& tag,
                       std::function<void(const QImage&)> putIntoShooterPhoto, CameraService* camera)
    : QDialog(owner), m_ui(std::make_unique<Ui::TfrmWebCam>()),
      m_putIntoShooterPhoto(std::move(putIntoShooterPhoto)), m_ownCamera(camera ? nullptr : SystemCamera()),
      m_camera(camera ? camera : m_ownCamera.get()), m_handOver(this, [this] { showLatestFrame(); }) {
    m_ui->setupUi(this);
    Modal::makeFixedWindow(*this, QSize(807, 405));
    m_ui->lblMemory->setText(tag);
    m_ui->lblMemory->hide();
    m_ui->imgBianco->hide();

    // Before any frame the live picture shows the webcam placeholder, kept again in imgBianco for
    // a failed save; the captured picture starts as the photo placeholder.
    const QImage webcamPlaceholder = placeholder(QStringLiteral(":/tools/webcam_placeholder.svg"));
    m_ui->imgBianco->setBlank(webcamPlaceholder);
    m_ui->imgCamera->setBlank(webcamPlaceholder);
    m_ui->imgTarget->setBlank(placeholder(QStringLiteral(":/tools/foto_placeholder.svg")));

    // The camera's thread only signals a new frame and goes on capturing; the user-interface
    // thread copies the latest one when it gets to it, skipping any it had no time to show.
    m_camera->setFrameHandler([this] { m_handOver.post(); });

    connect(m_ui->btnAccendi, &QPushButton::clicked, this, &TfrmWebCam::btnAccendiClick);
    connect(m_ui->btnSpegni, &QPushButton::clicked, this, &TfrmWebCam::stopCamera);
    connect(m_ui->btnCattura, &QPushButton::clicked, this, &TfrmWebCam::btnCatturaClick);
    connect(m_ui->btnSalvaFotogramma, &QPushButton::clicked, this, &TfrmWebCam::btnSalvaFotogrammaClick);
    connect(m_ui->btnImportaFoto, &QPushButton::clicked, this, &TfrmWebCam::btnImportaFotoClick);
    connect(m_ui->btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmWebCam::~TfrmWebCam() {
    stopCamera();
    m_camera->setFrameHandler(nullptr);
}

void TfrmWebCam::done(int result) {
    stopCamera();
    QDialog::done(result);
}

void TfrmWebCam::paintEvent(QPaintEvent*) {
    PaintSteelGradient(*this);
}

void TfrmWebCam::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnOpener(*this, parentWidget());
}

void TfrmWebCam::btnAccendiClick() {
    m_handOver.open();
    m_camera->start();
}

// Drops a frame not shown yet, then waits for the camera to stop.
void TfrmWebCam::stopCamera() {
    m_handOver.close();
    m_camera->stop();
}

void TfrmWebCam::showLatestFrame() {
    const QImage frame = m_camera->copyFrame();
    if (!frame.isNull())
        m_ui->imgCamera->setPicture(frame);
}

void TfrmWebCam::btnCatturaClick() {
    m_ui->imgTarget->setPicture(m_ui->imgCamera->picture());
}

void TfrmWebCam::btnSalvaFotogrammaClick() {
    const QString path = FileDialog::getSaveFileName(
        this, QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."),
        QStringLiteral("File Jpeg (*.jpg)"), QStringLiteral("Foto.jpg"), QStringLiteral("jpg"), true);
    if (path.isEmpty())
        return;
    if (!writePicture(m_ui->imgTarget->picture(), path))
        m_ui->imgTarget->setPicture(m_ui->imgBianco->picture());
}

void TfrmWebCam::btnImportaFotoClick() {
    stopCamera();
    if (Trim(m_ui->lblMemory->text()) != u"euro_01")
        return; // not opened by the shooter editor: the screen stays, with the camera stopped
    if (m_putIntoShooterPhoto)
        m_putIntoShooterPhoto(m_ui->imgTarget->picture());
    accept();
}
