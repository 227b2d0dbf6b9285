pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Wordlane

// The first tab: the four groups of settings, centred and at most 400 wide.
ScrollView {
    id: tab
    required property SettingsController controller
    contentWidth: availableWidth

    Column {
        id: groups
        width: Math.min(tab.availableWidth, 400)
        x: (tab.availableWidth - width) / 2
        bottomPadding: 16

        SingleSection {
            title: LocService.Config_General
            CustomListTile {
                objectName: "rowLanguage"
                title: LocService.Config_ChooseUILang
                iconName: "language"
                currentValue: tab.controller.langUi
                hasAction: true
                onActivated: tab.controller.ChooseUiLang()
            }
            CustomListTile {
                objectName: "rowVoiceEn"
                title: LocService.Config_ChooseEng
                iconName: "play_circle"
                currentValue: tab.controller.voiceEnText
                hasAction: true
                onActivated: tab.controller.ChooseVoiceEn()
            }
            CustomListTile {
                objectName: "rowVoiceNat"
                title: LocService.Config_ChooseNat
                iconName: "translate"
                currentValue: tab.controller.voiceNatText
                hasAction: true
                onActivated: tab.controller.ChooseVoiceNat()
            }
        }

        SingleSection {
            title: LocService.Config_Sound
            CustomListTile {
                objectName: "rowMusic"
                title: LocService.Config_Music
                iconName: "music_note"
                Switch {
                    objectName: "musicSwitch"
                    checked: tab.controller.isMusicOn
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: LocService.Config_Music
                    onToggled: tab.controller.SetMusic(checked)
                }
            }
            LabelledSlider {
                objectName: "volumeSlider"
                visible: tab.controller.isMusicOn
                from: 0
                to: 1
                stepSize: 0.1
                value: tab.controller.musicVolume
                label: tab.controller.musicVolumeText
                accessibleName: LocService.Config_MusicVolume
                onMoved: tab.controller.SetMusicVolume(value)
            }
        }

        SingleSection {
            title: LocService.Config_AutoPlayCards
            CustomListTile {
                objectName: "rowDelay"
                title: LocService.Config_NextCardAfterSec
                iconName: "view_carousel"
                currentValue: tab.controller.autoScrollDelayText
            }
            LabelledSlider {
                objectName: "delaySlider"
                from: 1
                to: 10
                stepSize: 0.9
                value: tab.controller.autoScrollDelaySec
                label: tab.controller.autoScrollDelayText
                accessibleName: LocService.Config_NextCardAfterSec
                onMoved: tab.controller.SetAutoScrollDelay(value)
                // Keys move by whole seconds: a step of 0.9 from a whole second would fall back to it.
                onStepRequested: steps => tab.controller.StepAutoScrollDelay(steps)
                keyStepsOwned: true
            }
            CustomListTile {
                objectName: "rowSayTranslate"
                title: LocService.Config_NextCardPlayTranslate
                iconName: "translate"
                Switch {
                    objectName: "sayTranslateSwitch"
                    checked: tab.controller.isMusicOn
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: LocService.Config_NextCardPlayTranslate
                    onToggled: tab.controller.SetMusic(checked)
                }
            }
        }

        SingleSection {
            title: LocService.Review_Title
            CustomListTile {
                objectName: "rowWeakFirst"
                title: LocService.Settings_WeakFirst
                iconName: "school"
                Switch {
                    objectName: "weakFirstSwitch"
                    checked: tab.controller.isWeakFirst
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: LocService.Settings_WeakFirst
                    Accessible.description: LocService.Settings_WeakFirstHint
                    onToggled: tab.controller.SetWeakFirst(checked)
                }
            }
        }

        SingleSection {
            title: LocService.Config_Misc
            CustomListTile {
                objectName: "rowForceDownload"
                title: LocService.Update_ForceDownload
                iconName: "content_copy"
                IconButton {
                    objectName: "forceDownloadButton"
                    iconName: "download"
                    accessibleName: LocService.Update_ForceDownload
                    onActivated: tab.controller.OpenForceDownload()
                }
            }
            CustomListTile {
                objectName: "rowDevmode"
                title: LocService.Config_DevMode
                iconName: "developer_mode"
                Switch {
                    objectName: "devmodeSwitch"
                    checked: tab.controller.isDevmodeOn
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: LocService.Config_DevMode
                    onToggled: tab.controller.SetDevmode(checked)
                }
            }
            CustomListTile {
                objectName: "rowAppInfo"
                title: tab.controller.appInfoText
                iconName: "developer_mode"
            }
            CustomListTile {
                objectName: "rowVersionInfo"
                title: tab.controller.versionInfoText
                iconName: "developer_mode"
            }
            CustomListTile {
                objectName: "rowStoreInfo"
                title: tab.controller.storeInfoText
                iconName: "developer_mode"
            }
        }
    }
}
