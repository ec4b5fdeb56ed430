; Modern UI gives each of its pages the subcaption " ", which Windows shows at the end of the
; title bar ("KeyWright Typing Tutor Uninstall "). As each page shows, the title is set back to
; the caption alone. (The hook that runs a page's own show function, with this added in front.)
!include WinMessages.nsh
!ifmacrodef MUI_PAGE_FUNCTION_CUSTOM
  !macroundef MUI_PAGE_FUNCTION_CUSTOM
!endif
!macro MUI_PAGE_FUNCTION_CUSTOM TYPE
  !if "${TYPE}" == "SHOW"
    !ifdef __UNINSTALL__
      SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:$(^UninstallCaption)"
    !else
      SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:$(^SetupCaption)"
    !endif
  !endif
  !ifdef MUI_PAGE_CUSTOMFUNCTION_${TYPE}
    Call "${MUI_PAGE_CUSTOMFUNCTION_${TYPE}}"
    !undef MUI_PAGE_CUSTOMFUNCTION_${TYPE}
  !endif
!macroend
