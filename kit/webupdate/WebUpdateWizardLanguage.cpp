#include "WebUpdateWizardLanguage.h"

// The wizard's texts as designed, one column per language. They do not follow
// the interface language; the caller picks one of the six before each run.

QList<WebUpdateWizardLanguage *> WebUpdateWizardLanguage::createAll(QObject *parent)
{
    QList<WebUpdateWizardLanguage *> languages;
    for (const char *name : {"WebUpdateWizardPortugese", "WebUpdateWizardGerman", "WebUpdateWizardEnglish",
                             "WebUpdateWizardSpanish", "WebUpdateWizardFrench", "WebUpdateWizardItalian"}) {
        languages << new WebUpdateWizardLanguage(parent);
        languages.last()->setObjectName(QLatin1String(name));
    }
    WebUpdateWizardLanguage &pt = *languages[0], &de = *languages[1], &en = *languages[2],
                            &sp = *languages[3], &fr = *languages[4], &it = *languages[5];

    pt.Welcome = QStringLiteral("Clique iniciar para verificar se há novas actualizações...");
    de.Welcome = QStringLiteral("Klicken Sie auf Start, um die Updateprüfung zu beginnen...");
    en.Welcome = QStringLiteral("Press start to start checking for available application updates ...");
    sp.Welcome = QStringLiteral("Presione iniciar para buscar actualizaciones disponibles de la aplicación ...");
    fr.Welcome = QStringLiteral("Cliquez sur Vérifier pour rechercher d'éventuelles mises à jour ...");
    it.Welcome = QStringLiteral("Premi Inizia per verificare la disponibilità di aggiornamenti dell'applicazione...");

    pt.StartButton = QStringLiteral("Iniciar");
    de.StartButton = QStringLiteral("Start");
    en.StartButton = QStringLiteral("Start");
    sp.StartButton = QStringLiteral("Iniciar");
    fr.StartButton = QStringLiteral("Vérifier");
    it.StartButton = QStringLiteral("Inizia");

    pt.NextButton = QStringLiteral("Próximo");
    de.NextButton = QStringLiteral("Weiter");
    en.NextButton = QStringLiteral("Next");
    sp.NextButton = QStringLiteral("Siguiente");
    fr.NextButton = QStringLiteral("Suivant");
    it.NextButton = QStringLiteral("Avanti");

    pt.ExitButton = QStringLiteral("Sair");
    de.ExitButton = QStringLiteral("Schließen");
    en.ExitButton = QStringLiteral("Exit");
    sp.ExitButton = QStringLiteral("Salir");
    fr.ExitButton = QStringLiteral("Quitter");
    it.ExitButton = QStringLiteral("Esci");

    pt.RestartButton = QStringLiteral("Reiniciar");
    de.RestartButton = QStringLiteral("Neu starten");
    en.RestartButton = QStringLiteral("Restart");
    sp.RestartButton = QStringLiteral("Reiniciar");
    fr.RestartButton = QStringLiteral("Redémarrer");
    it.RestartButton = QStringLiteral("Riavvia");

    pt.CancelButton = QStringLiteral("Cancelar");
    de.CancelButton = QStringLiteral("Abbrechen");
    en.CancelButton = QStringLiteral("Cancel");
    sp.CancelButton = QStringLiteral("Cancelar");
    fr.CancelButton = QStringLiteral("Annuler");
    it.CancelButton = QStringLiteral("Annulla");

    pt.FailedDownload = QStringLiteral("Falha no download da actualização");
    de.FailedDownload = QStringLiteral("Das Herunterladen von Updates ist fehlgeschlagen");
    en.FailedDownload = QStringLiteral("Failed to download updates");
    sp.FailedDownload = QStringLiteral("Failed to download updates");
    fr.FailedDownload = QStringLiteral("Failed to download updates");
    it.FailedDownload = QStringLiteral("Failed to download updates");

    pt.GetUpdateButton = QStringLiteral("Obter actualização");
    de.GetUpdateButton = QStringLiteral("Weiter");
    en.GetUpdateButton = QStringLiteral("Get update");
    sp.GetUpdateButton = QStringLiteral("Obtener actualización");
    fr.GetUpdateButton = QStringLiteral("Mettre à jour");
    it.GetUpdateButton = QStringLiteral("Scarica l'aggiornamento");

    pt.NewVersionFound = QStringLiteral("Nova versão encontrada");
    de.NewVersionFound = QStringLiteral("Eine neuere Version wurde gefunden");
    en.NewVersionFound = QStringLiteral("New version found");
    sp.NewVersionFound = QStringLiteral("Nueva versión encontrada");
    fr.NewVersionFound = QStringLiteral("Une nouvelle version est disponible");
    it.NewVersionFound = QStringLiteral("Trovata una nuova versione");

    pt.NewVersion = QStringLiteral("Nova versão");
    de.NewVersion = QStringLiteral("Neue Version");
    en.NewVersion = QStringLiteral("New version");
    sp.NewVersion = QStringLiteral("Nueva versión");
    fr.NewVersion = QStringLiteral("Nouvelle version");
    it.NewVersion = QStringLiteral("Nuova versione");

    pt.NoNewVersionAvail = QStringLiteral("Não há novas versões disponíveis.");
    de.NoNewVersionAvail = QStringLiteral("Keine neue Version ist verfügbar");
    en.NoNewVersionAvail = QStringLiteral("No new version available.");
    sp.NoNewVersionAvail = QStringLiteral("No hay una nueva versión disponible.");
    fr.NoNewVersionAvail = QStringLiteral("Pas de nouvelle version disponible.");
    it.NoNewVersionAvail = QStringLiteral("Nessuna nuova versione disponibile.");

    pt.NewVersionAvail = QStringLiteral("Nova versão disponível.");
    de.NewVersionAvail = QStringLiteral("Eine neue Version ist verfügbar");
    en.NewVersionAvail = QStringLiteral("New version available.");
    sp.NewVersionAvail = QStringLiteral("Nueva versión disponible.");
    fr.NewVersionAvail = QStringLiteral("Nouvelle version disponible.");
    it.NewVersionAvail = QStringLiteral("Nuova versione disponibile.");

    pt.CurrentVersion = QStringLiteral("Versão atual");
    de.CurrentVersion = QStringLiteral("Ihre Version");
    en.CurrentVersion = QStringLiteral("Current version");
    sp.CurrentVersion = QStringLiteral("Versión actual");
    fr.CurrentVersion = QStringLiteral("Version actuelle");
    it.CurrentVersion = QStringLiteral("Versione corrente");

    pt.NoFilesFound = QStringLiteral("Nenhum ficheiro encontrado para a actualização");
    de.NoFilesFound = QStringLiteral("Auf dem Server wurden keine Dateien gefunden");
    en.NoFilesFound = QStringLiteral("No files found for update");
    sp.NoFilesFound = QStringLiteral("No se encontraron archivos para actualizar");
    fr.NoFilesFound = QStringLiteral("pas de mises à jour disponible");
    it.NoFilesFound = QStringLiteral("file non trovati per l'aggiornamento");

    pt.NoUpdateOnServer = QStringLiteral("Nenhuma actualização encontrada no servidor...");
    de.NoUpdateOnServer = QStringLiteral("Es ist kein Update auf dem Server vorhanden...");
    en.NoUpdateOnServer = QStringLiteral("No update found on server ...");
    sp.NoUpdateOnServer = QStringLiteral("no se encontró una nueva actualización en el servidor ...");
    fr.NoUpdateOnServer = QStringLiteral("Aucune mise à jour disponible ...");
    it.NoUpdateOnServer = QStringLiteral("non c'è un nuovo aggiornamento sul server...");

    pt.CannotConnect = QStringLiteral("Não foi possível ligar ao servidor de actualização ou");
    de.CannotConnect = QStringLiteral("Die Verbindung zum Server konnte nicht hergestellt werden");
    en.CannotConnect = QStringLiteral("Could not connect to update server or");
    sp.CannotConnect = QStringLiteral("No se puedo establecer la conexión con el servidor de actualizaciones o ");
    fr.CannotConnect = QStringLiteral("Connexion impossible avec le serveur ou");
    it.CannotConnect = QStringLiteral("Impossibile stabilire la connessione con il server o ");

    pt.WhatsNew = QStringLiteral("O que há de novo");
    de.WhatsNew = QStringLiteral("Was ist neu?");
    en.WhatsNew = QStringLiteral("What's new");
    sp.WhatsNew = QStringLiteral("Lo nuevo");
    fr.WhatsNew = QStringLiteral("Nouveautés");
    it.WhatsNew = QStringLiteral("Novità");

    pt.License = QStringLiteral("Contrato de licença");
    de.License = QStringLiteral("Lizenzvereinbarung");
    en.License = QStringLiteral("License agreement");
    sp.License = QStringLiteral("Acuerdo de licenciamiento");
    fr.License = QStringLiteral("Informations de license");
    it.License = QStringLiteral("Accordo di licenza");

    pt.AcceptLicense = QStringLiteral("Aceito");
    de.AcceptLicense = QStringLiteral("Ich akzeptiere die Vereinbarung");
    en.AcceptLicense = QStringLiteral("I accept");
    sp.AcceptLicense = QStringLiteral("Acepto");
    fr.AcceptLicense = QStringLiteral("J'accepte");
    it.AcceptLicense = QStringLiteral("Accetto");

    pt.NotAcceptLicense = QStringLiteral("Não aceito");
    de.NotAcceptLicense = QStringLiteral("Ich lehne die Vereinbarung ab");
    en.NotAcceptLicense = QStringLiteral("I do not accept");
    sp.NotAcceptLicense = QStringLiteral("No acepto");
    fr.NotAcceptLicense = QStringLiteral("Je refuse");
    it.NotAcceptLicense = QStringLiteral("Non accetto");

    pt.ComponentsAvail = QStringLiteral("Componentes da aplicação disponíveis");
    de.ComponentsAvail = QStringLiteral("Verfügbare Anwendungskomponenten");
    en.ComponentsAvail = QStringLiteral("Available application components");
    sp.ComponentsAvail = QStringLiteral("Componentes de la aplicación disponibles");
    fr.ComponentsAvail = QStringLiteral("Composants d'application disponible");
    it.ComponentsAvail = QStringLiteral("Componenti dell'applicazione disponibil");

    pt.DownloadingFiles = QStringLiteral("Fazendo o download dos ficheiros");
    de.DownloadingFiles = QStringLiteral("Lade Dateien");
    en.DownloadingFiles = QStringLiteral("Downloading files");
    sp.DownloadingFiles = QStringLiteral("Descargando archivos");
    fr.DownloadingFiles = QStringLiteral("Téléchargement des fichiers");
    it.DownloadingFiles = QStringLiteral("Scarico i file");

    pt.CurrentProgress = QStringLiteral("Progresso do ficheiro atual");
    de.CurrentProgress = QStringLiteral("Dateidownload:");
    en.CurrentProgress = QStringLiteral("Current file progress");
    sp.CurrentProgress = QStringLiteral("Progreso de archivo actual");
    fr.CurrentProgress = QStringLiteral("Progression du fichier");
    it.CurrentProgress = QStringLiteral("Avanzamento del file corrente");

    pt.TotalProgress = QStringLiteral("Progresso total");
    de.TotalProgress = QStringLiteral("Gesamter Updateverlauf:");
    en.TotalProgress = QStringLiteral("Total file progress");
    sp.TotalProgress = QStringLiteral("Progreso total");
    fr.TotalProgress = QStringLiteral("Progression totale");
    it.TotalProgress = QStringLiteral("Avanzamento complessivo");

    pt.UpdateComplete = QStringLiteral("Actualização concluída...");
    de.UpdateComplete = QStringLiteral("Das Herunterladen von Updates ist komplett abgeschlossen!");
    en.UpdateComplete = QStringLiteral("Update completed ...");
    sp.UpdateComplete = QStringLiteral("Actualización completada ...");
    fr.UpdateComplete = QStringLiteral("Mise à jour terminée");
    it.UpdateComplete = QStringLiteral("Aggiornamento completo...");

    pt.RestartInfo = QStringLiteral("Clique reiniciar para iniciar a aplicação actualizada.");
    de.RestartInfo = QStringLiteral("Bestätigen Sie den Neustart,\r\num das Updateprogramm zu starten.");
    en.RestartInfo = QStringLiteral("Press restart to start the updated application.");
    sp.RestartInfo = QStringLiteral("Presione reiniciar para ejecutar la aplicación actualizada.");
    fr.RestartInfo = QStringLiteral("Cliquez sur Redémarrer pour lancer la nouvelle version");
    it.RestartInfo = QStringLiteral("Premi riavvia per eseguire l'applicazione aggiornata.");

    pt.WhatsNewPopup = QStringLiteral("Exibir no Notepad");
    de.WhatsNewPopup = QStringLiteral("Öffnen mit Notepad");
    en.WhatsNewPopup = QStringLiteral("View in Notepad");
    sp.WhatsNewPopup = QStringLiteral("View in Notepad");
    fr.WhatsNewPopup = QStringLiteral("View in Notepad");
    it.WhatsNewPopup = QStringLiteral("View in Notepad");

    pt.LicensePopup = QStringLiteral("Exibir no Notepad");
    de.LicensePopup = QStringLiteral("Öffnen mit Notepad");
    en.LicensePopup = QStringLiteral("View in Notepad");
    sp.LicensePopup = QStringLiteral("View in Notepad");
    fr.LicensePopup = QStringLiteral("View in Notepad");
    it.LicensePopup = QStringLiteral("View in Notepad");

    // Texts of our own, for what the designed wizard never showed.
    pt.LookingForUpdate = QStringLiteral("A procurar uma nova versão do programa…");
    de.LookingForUpdate = QStringLiteral("Es wird nach einer neuen Version des Programms gesucht …");
    en.LookingForUpdate = QStringLiteral("Looking for a new version of the program…");
    sp.LookingForUpdate = QStringLiteral("Buscando una nueva versión del programa…");
    fr.LookingForUpdate = QStringLiteral("Recherche d'une nouvelle version du programme…");
    it.LookingForUpdate = QStringLiteral("Ricerca di una nuova versione del programma in corso…");

    pt.FetchingText = QStringLiteral("A obter as informações da actualização…");
    de.FetchingText = QStringLiteral("Die Informationen zum Update werden geladen …");
    en.FetchingText = QStringLiteral("Fetching the update information…");
    sp.FetchingText = QStringLiteral("Obteniendo la información de la actualización…");
    fr.FetchingText = QStringLiteral("Récupération des informations de mise à jour…");
    it.FetchingText = QStringLiteral("Recupero delle informazioni sull'aggiornamento in corso…");

    pt.DownloadCancelled = QStringLiteral("O download da actualização foi cancelado");
    de.DownloadCancelled = QStringLiteral("Das Herunterladen der Updates wurde abgebrochen");
    en.DownloadCancelled = QStringLiteral("The download of the updates was cancelled");
    sp.DownloadCancelled = QStringLiteral("Se canceló la descarga de las actualizaciones");
    fr.DownloadCancelled = QStringLiteral("Le téléchargement des mises à jour a été annulé");
    it.DownloadCancelled = QStringLiteral("Il download degli aggiornamenti è stato annullato");

    pt.locale = QLocale(QLocale::Portuguese, QLocale::Portugal);
    de.locale = QLocale(QLocale::German, QLocale::Germany);
    en.locale = QLocale(QLocale::English, QLocale::UnitedKingdom);
    sp.locale = QLocale(QLocale::Spanish, QLocale::Spain);
    fr.locale = QLocale(QLocale::French, QLocale::France);
    it.locale = QLocale(QLocale::Italian, QLocale::Italy);
    return languages;
}
