# What `cmake --install` and the Debian package put where: the game in /usr/games, the server and the driver in
# /usr/bin, everything they load in /usr/share/biluo, and the service's units and settings.
include(GNUInstallDirs)

set(share ${CMAKE_INSTALL_DATADIR}/biluo)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS biluo DESTINATION games)
install(TARGETS biluo-server biluo-drive DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/screens DESTINATION ${share}/assets)
install(FILES ${PROJECT_SOURCE_DIR}/assets/theme.xml DESTINATION ${share}/assets)
install(DIRECTORY ${assets}/music ${assets}/pictures ${assets}/text DESTINATION ${share}/assets)

install(FILES ${packaging}/biluo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/biluo.game.biluo.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${assets}/pictures/app/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME biluo.svg)

# The manual pages and the changelog as Debian keeps them: compressed, with no name or time in the gzip header, so
# that the same sources make the same package.
set(compressed)
foreach(page biluo.6 biluo-drive.1 biluo-server.8 changelog)
  if(page STREQUAL changelog)
    set(source ${packaging}/debian/changelog)
  else()
    set(source ${packaging}/man/${page})
  endif()
  set(gz ${PROJECT_BINARY_DIR}/packaged/${page}.gz)
  add_custom_command(
    OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaged
    COMMAND gzip -9n --stdout ${source} > ${gz}
    DEPENDS ${source}
    COMMENT "Compressing ${page}")
  list(APPEND compressed ${gz})
endforeach()
add_custom_target(biluo_packaged ALL DEPENDS ${compressed})
install(FILES ${PROJECT_BINARY_DIR}/packaged/biluo.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_BINARY_DIR}/packaged/biluo-drive.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/packaged/biluo-server.8.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man8)
install(FILES ${PROJECT_BINARY_DIR}/packaged/changelog.gz ${packaging}/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${packaging}/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME biluo)

install(FILES ${packaging}/systemd/biluo-server.service ${packaging}/systemd/biluo-backup.service
              ${packaging}/systemd/biluo-backup.timer DESTINATION lib/systemd/system)
install(PROGRAMS ${packaging}/daily-backup DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/biluo)
# In /etc whatever the prefix, as the unit names it: `cmake --install` writes it there unless DESTDIR is set.
install(FILES ${packaging}/server.conf DESTINATION /etc/biluo)

# The icon in the sizes that menus look for, drawn from the picture that the game draws. Only the package needs them,
# so they are made when scripts/package asks, with a tool that the play job does not install.
set(icon_sizes 48 64 128 256)
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
  set(icons)
  foreach(size ${icon_sizes})
    set(icon ${PROJECT_BINARY_DIR}/icons/${size}/biluo.png)
    add_custom_command(
      OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/${size}
      COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${icon} ${assets}/pictures/app/icon.svg
      DEPENDS ${assets}/generated.stamp
      COMMENT "Drawing the ${size}-pixel icon")
    list(APPEND icons ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(biluo_icons DEPENDS ${icons})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME biluo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debian asks for an address where the package's users reach its maintainer; a release gives its own.
set(BILUO_MAINTAINER "The developers of 碧落星澜 <biluo@invalid>"
    CACHE STRING "The package's maintainer, as Name <address>")
set(CPACK_PACKAGE_CONTACT ${BILUO_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "碧落星澜, an idle cultivation RPG, and its server")
# In lines of under 80 characters, as Debian shows a package's description.
set(CPACK_PACKAGE_DESCRIPTION
    "Your character fights by itself while you choose its stages, gear, sect and
techniques, and breaks through from realm to realm. The package holds the game
(biluo), its backend as a service for players who share a world (biluo-server),
and a tool that plays scripts against the game headless (biluo-drive).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What is loaded at run time, which no library names: Qt's platforms and Quick modules, the type that the game sets,
# and libcrypto, which the protocol opens when it first needs the legacy cipher or digest.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qml6-module-qtquick, qml6-module-qtquick-window, qml6-module-qtqml-workerscript, \
fonts-lxgw-wenkai, libssl3")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-core, fonts-noto-color-emoji")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${packaging}/debian/conffiles ${packaging}/debian/postinst
                                       ${packaging}/debian/prerm ${packaging}/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The programs without their symbol tables, as Debian ships them.
set(CPACK_STRIP_FILES ON)
include(CPack)
