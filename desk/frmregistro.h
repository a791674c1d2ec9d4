#pragma once
// The desk ("Registro presenze"): finds a shooter by card number, surname or fiscal code (or a
// reader's scan), shows the photo and the three validity lights, records the entrance with lane,
// discipline, weapons, ammunition and notes (or a guest with an identity document), and keeps the
// table of who is on the range now, with exit, correction and cancellation. Everything it records
// is appended to the register of attendance; other desks on the same folder are seen within seconds.

#include "core/desk/attendanceregister.h"
#include "core/desk/deskcards.h"

#include <QDialog>
#include <QMap>
#include <memory>
#include <optional>

class QFileSystemWatcher;
class QTimer;
struct RegistroView;

class TfrmRegistro : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRegistro(QWidget* owner);
    ~TfrmRegistro() override;

    // Opens the screen maximised over its owner, modally.
    static void open(QWidget* owner);

    void btnIngressoClick();
    void btnUscitaClick();
    void btnCorreggiClick();
    void btnAnnullaIngressoClick();
    void btnVerificaClick();
    // Reads the register again and shows who is on the range now.
    void refreshPresent();
    // Reads the two archives again and builds the search index anew.
    void reloadCards();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildWatchers();
    void searchEdited(const QString& text);
    void searchEntered();
    void chooseShooter(int index);
    void clearShooter();
    void setGuest(bool guest);
    void clearForm();
    // The fields of the visit as the form holds them; empty on a message about bad input.
    std::optional<QMap<QString, QString>> visitFields();
    std::optional<QMap<QString, QString>> whoFields();
    // The admission of an expired or missing certificate or card, asked; nullopt when refused.
    std::optional<QString> admitAnyway();
    bool append(EntryKind kind, quint64 refersTo, const QMap<QString, QString>& fields);
    void loadForCorrection(const RegisterEntry& entry);
    void leaveCorrection();
    const RegisterEntry* chosenPresent();
    void rememberChoice(const QString& key, const QString& value);
    void reportTailOnce();
    void reportNoAccess();

    std::unique_ptr<RegistroView> m_view;
    AttendanceRegister m_register;
    bool m_registerOpen = false;
    DeskCards m_cards;
    int m_chosen = -1; // index in m_cards.shooters
    QList<RegisterEntry> m_present;
    quint64 m_correcting = 0; // the entrance being corrected, 0 when none
    QMap<QString, QString> m_correctedFields;
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_poll = nullptr;
    QString m_archiveState; // sizes and times of the two archives when last read
    qint64 m_registerSize = -1;
    bool m_tailReported = false;
};
